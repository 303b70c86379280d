#pragma once

#include "common/EnvelopeFormat.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// Which way a printer's driver turns a landscape page onto its portrait sheet. Anticlockwise puts
// the page's top edge on the sheet's left edge, as IPP defines landscape; clockwise on its right.
enum class LandscapeTurn { Anticlockwise, Clockwise };

// The quarter turn that puts the landscape page onto the sheet: the program's own, or for the
// printer's turn the driver's (anticlockwise as the page turned left).
PageTurn quarterTurn(PageTurn turn, LandscapeTurn driver);

// One paper a printer lists: its name, the portrait sheet as the driver makes it and the
// unprintable margins on it (left, top, right, bottom), in millimetres.
struct PrinterMedia
{
    QByteArray name; // iso_dl_110x220mm ...
    QSizeF sizeMm; // width x length, the short side first
    QMarginsF marginsMm;
};

// The range of sizes of its own a printer takes, portrait, in millimetres.
struct CustomSizes
{
    QSizeF minMm;
    QSizeF maxMm;
    QMarginsF marginsMm;
};

// An input tray: the IPP keyword (media-source), the PPD driver's choice (InputSlot, empty for a
// printer without a PPD) and the driver's words for it, in Italian when the driver has them.
struct InputTray
{
    QByteArray source;
    QByteArray slot;
    QString words;
};

// What a printer has, as its print service tells it: its papers and their margins, its range of
// custom sizes, its driver's turn of a landscape page and its input trays. Read once per printer
// (CupsQueue::capabilities) and then asked without the print service.
struct PrinterCapabilities
{
    QString printer;
    std::vector<PrinterMedia> media; // in the printer's order, borderless variants left out
    std::optional<CustomSizes> custom;
    std::optional<QMarginsF> defaultMarginsMm; // of its default paper
    LandscapeTurn landscape = LandscapeTurn::Anticlockwise;
    std::vector<InputTray> trays; // "auto" left out: Automatico is the program's own first choice

    // The listed paper of the format's size (to within a millimetre, as drivers round sizes to
    // points), or nothing.
    const PrinterMedia *listedMedia(const EnvelopeFormat &format) const;
    // True when a job of the format would come out on its paper: the printer lists it, or takes
    // its size as a size of its own.
    bool takes(const EnvelopeFormat &format) const;
    // The unprintable margins on the format's portrait sheet: the listed paper's, a custom size's,
    // else the default paper's (the sheet the job would come out on); nothing when unknown.
    std::optional<QMarginsF> marginsOf(const EnvelopeFormat &format) const;
    PageTurn effectiveTurn(PageTurn turn) const { return quarterTurn(turn, landscape); }
    // The tray of that IPP keyword, or nothing.
    const InputTray *tray(const QByteArray &source) const;
};

// The few statements of a PPD file that libcups does not tell through IPP.
namespace PpdText {

struct Facts
{
    LandscapeTurn landscape = LandscapeTurn::Clockwise; // *LandscapeOrientation
    std::vector<InputTray> inputSlots; // *InputSlot, in the file's order, source left empty
};

// *LandscapeOrientation: Plus90 turns anticlockwise; Minus90, Any or no statement clockwise, as a
// PPD without one is taken to turn. The inputSlots' words are the file's Italian translation
// (*it.InputSlot) when it has one, else its own.
Facts read(const QByteArray &ppd);

} // namespace PpdText
