#include "UnsavedChanges.h"

#include "app/texts/MainTexts.h"
#include "common/Prompts.h"

bool UnsavedChanges::mayDrop(const AddressFields &boxes)
{
    if (!isUnsaved(boxes))
        return true;
    const QString name
        = boxes[Field::INTEST1].isEmpty() ? boxes[Field::INTEST2] : boxes[Field::INTEST1];
    return m_prompts.confirm(name.isEmpty() ? MainTexts::kUnsavedUnnamed
                                            : MainTexts::kUnsavedAddress.arg(name));
}
