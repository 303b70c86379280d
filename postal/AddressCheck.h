#pragma once

#include "AddressLines.h"

#include "common/AddressFields.h"

#include <QString>

#include <functional>
#include <vector>

class PostalNames;

// The most characters a line of the address may have for the post's reading machines.
inline constexpr int kPostLineLength = 44;

// One way an addressee breaks the post's rules.
struct AddressFinding
{
    enum class Rule {
        LineTooLong, // a printed line over kPostLineLength characters
        NoStreet, // VIADEST empty
        NoTown, // CITTADEST empty
        PostalCodeNotFiveDigits, // an Italian address's CAPDEST
        ProvinceNotSigla, // an Italian address's PROV, empty included
        TextInBottomStrip, // a printed line in the strip along the envelope's bottom edge
    };

    Rule rule;
    QString text; // the line at fault, or the field's text (CAPDEST, PROV)
    // The index of the printed line at fault in addresseeLines(), for a preview to mark it; -1
    // for a line that is missing (no street, no town, and the CAP or PROV of a block without a
    // locality line).
    int line = -1;

    bool operator==(const AddressFinding &other) const
    {
        return rule == other.rule && text == other.text && line == other.line;
    }
};

using AddressFindings = std::vector<AddressFinding>;

// Whether the line at index of the block prints in the envelope's bottom strip; the envelope's
// layout decides. None: no line does (a sheet without a strip, or no layout at hand).
using BottomStripTest = std::function<bool(const AddressLines &lines, size_t index)>;

// Every rule the addressee block breaks as it would print, in the order of the rules above.
AddressFindings checkAddressee(const AddressFields &fields, bool capitals, const PostalNames &names,
                               const BottomStripTest &inBottomStrip = {});
AddressFindings checkAddressee(const AddressFields &fields, bool capitals,
                               const BottomStripTest &inBottomStrip = {});

// An envelope that breaks a rule, as a list or a report names it.
struct CheckedEnvelope
{
    QString recordNumber; // its RecordNumber; empty for the pair in the boxes
    QString name; // the addressee's name lines, one blank between them
    AddressFindings findings;
};

// The addressee's two name lines as one text, "Spett.le Bianchi S.r.l.".
QString addresseeName(const AddressFields &fields);
