#pragma once

// Sheets and addresses that several label tests share: a template file written by hand, a custom
// sheet, and addresses whose first line names their place in the run.

#include "envelope/QREPU/QREPU.h"
#include "labels/LabelPages.h"
#include "labels/LabelSettings.h"
#include "labels/LabelSheet.h"
#include "labels/SheetTemplates.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace LabelFixtures {

// Two A4 sheets of rectangular labels, one given in points and one equal to it, and products
// the program passes over: a Letter sheet, round labels, a sheet of two grids.
inline const QByteArray kTemplates = R"(<?xml version="1.0"?>
<Glabels-templates xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Prova" part="P2110" size="A4" description="Indirizzi 63,5 x 38,1">
    <Meta category="label"/>
    <Label-rectangle id="0" width="180pt" height="108pt" round="5pt" x_waste="0" y_waste="0">
      <Markup-margin size="5pt"/>
      <Layout nx="3" ny="7" x0="7.2mm" y0="15.15mm" dx="66mm" dy="1.5in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Prova" part="P2111" size="A4" equiv="P2110"/>
  <Template brand="Prova" part="L100" size="US-Letter" description="Letter">
    <Label-rectangle id="0" width="2.625in" height="1in">
      <Layout nx="3" ny="10" x0="0.1875in" y0="0.5in" dx="2.75in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Template brand="Prova" part="R40" size="A4" description="Tonde">
    <Label-round id="0" radius="20mm"><Layout nx="4" ny="6" x0="10mm" y0="10mm" dx="48mm" dy="46mm"/></Label-round>
  </Template>
  <Template brand="Prova" part="D2" size="A4" description="Due griglie">
    <Label-rectangle id="0" width="50mm" height="20mm">
      <Layout nx="2" ny="2" x0="10mm" y0="10mm" dx="60mm" dy="30mm"/>
      <Layout nx="1" ny="2" x0="10mm" y0="100mm" dx="60mm" dy="30mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)";

inline LabelSheet templateSheet()
{
    return SheetTemplates::read(kTemplates, QStringLiteral("prova-templates.xml")).front();
}

// What a user types for a sheet of 4 x 12 labels of 48.5 x 21.2 mm.
inline LabelSheet customSheet()
{
    LabelSheet sheet;
    sheet.columns = 4;
    sheet.rows = 12;
    sheet.widthMm = 48.5;
    sheet.heightMm = 21.2;
    sheet.topMm = 21.3;
    sheet.leftMm = 8;
    sheet.pitchXMm = 48.5;
    sheet.pitchYMm = 21.2;
    sheet.key = LabelSettings::kCustomKey;
    return sheet;
}

// count addresses whose first line is "Dest1", "Dest2", ...: a word pdftotext keeps whole.
inline std::vector<LabelAddress> numberedAddresses(int count)
{
    std::vector<LabelAddress> addresses;
    for (int i = 1; i <= count; ++i)
        addresses.push_back({{QStringLiteral("Dest%1").arg(i), QStringLiteral("VIA ROMA 1"),
                              QStringLiteral("00184 ROMA RM")},
                             QStringLiteral("Mitt%1 Via Po 2 10100 Torino").arg(i)});
    return addresses;
}

// The font the envelope prints the addressee in, as the labels take it.
inline QFont envelopeBlockFont()
{
    return TQRFM().label(Label::QRINTEST1).font;
}

} // namespace LabelFixtures
