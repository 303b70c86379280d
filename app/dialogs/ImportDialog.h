#pragma once

#include "common/AddressFields.h"

#include <QDialog>

class ImportSource;
class QLabel;
class QTableWidget;

// Shows the first rows of a file as they will be stored and how each column of a CSV file was
// matched; the user changes the separator or the match of any column and sees the rows again,
// then presses Importa. The dialog changes the source it is given.
class ImportDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPreviewRows = 10;

    ImportDialog(ImportSource &source, const AddressFields &sender, QWidget *parent = nullptr);

private:
    void separatorChosen(int choice);
    void targetChosen(int column, int choice);
    void courtesyLineChosen(int choice);
    void fillColumns();
    void fillPreview();

    ImportSource &m_source;
    AddressFields m_sender;
    QLabel *m_summary = nullptr;
    QTableWidget *m_columns = nullptr;
    QTableWidget *m_preview = nullptr;
};
