// What a printer has, asked of the print service once per printer and run: cupsCopyDestInfo and
// its paper list, three printer attributes, and the PPD for what IPP leaves out.
#include "CupsQueue.h"

#include "PrintError.h"

#include <QTemporaryFile>

#include <cups/cups.h>

#include <map>

namespace {

constexpr const char *kBorderless = "_borderless";

double mm(int hundredths)
{
    return hundredths / 100.0;
}

const char *destOption(const cups_dest_t *dest, const char *name)
{
    return cupsGetOption(name, dest->num_options, dest->options);
}

PrinterMedia mediaOf(const cups_size_t &size)
{
    return {QByteArray(size.media), QSizeF(mm(size.width), mm(size.length)),
            QMarginsF(mm(size.left), mm(size.top), mm(size.right), mm(size.bottom))};
}

// The paper's name without the suffix of its borderless variant.
QByteArray paperOf(const QByteArray &name)
{
    const QByteArray suffix(kBorderless);
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

// One entry per paper: a driver whose paper has no margins lists it as borderless only; one with
// margins lists both, and the bordered one is the paper a job gets.
void addMedia(std::vector<PrinterMedia> &list, PrinterMedia media)
{
    const QByteArray paper = paperOf(media.name);
    for (PrinterMedia &known : list) {
        if (paperOf(known.name) == paper) {
            if (known.name != paper && media.name == paper)
                known = std::move(media);
            return;
        }
    }
    list.push_back(std::move(media));
}

// A size of one's own: the ranges in media-size-supported (hundredths of mm, portrait).
std::optional<CustomSizes> customRange(ipp_t *attributes)
{
    ipp_attribute_t *sizes
        = ippFindAttribute(attributes, "media-size-supported", IPP_TAG_BEGIN_COLLECTION);
    for (int i = 0; i < ippGetCount(sizes); ++i) {
        ipp_t *size = ippGetCollection(sizes, i);
        ipp_attribute_t *x = ippFindAttribute(size, "x-dimension", IPP_TAG_RANGE);
        ipp_attribute_t *y = ippFindAttribute(size, "y-dimension", IPP_TAG_RANGE);
        if (!x || !y)
            continue;
        int xMax = 0;
        int yMax = 0;
        const int xMin = ippGetRange(x, 0, &xMax);
        const int yMin = ippGetRange(y, 0, &yMax);
        return CustomSizes {QSizeF(mm(xMin), mm(yMin)), QSizeF(mm(xMax), mm(yMax)), QMarginsF()};
    }
    return std::nullopt;
}

// landscape-orientation-requested-preferred: 4 (landscape) anticlockwise, 5 clockwise.
std::optional<LandscapeTurn> preferredTurn(ipp_t *attributes)
{
    ipp_attribute_t *turn
        = ippFindAttribute(attributes, "landscape-orientation-requested-preferred", IPP_TAG_ENUM);
    if (!turn)
        return std::nullopt;
    return ippGetInteger(turn, 0) == IPP_ORIENT_REVERSE_LANDSCAPE ? LandscapeTurn::Clockwise
                                                                  : LandscapeTurn::Anticlockwise;
}

// The print service's keywords, in the order of the PPD's InputSlot choices when it made them
// from a PPD: paired by place, the choice and its words; otherwise the keyword is the words.
std::vector<InputTray> traysOf(ipp_t *attributes, const std::optional<PpdText::Facts> &ppd)
{
    std::vector<InputTray> trays;
    ipp_attribute_t *sources = ippFindAttribute(attributes, "media-source-supported", IPP_TAG_ZERO);
    const int count = ippGetCount(sources);
    const bool paired = ppd && int(ppd->inputSlots.size()) == count;
    for (int i = 0; i < count; ++i) {
        const QByteArray source(ippGetString(sources, i, nullptr));
        if (source.isEmpty() || source == "auto")
            continue;
        if (paired) {
            InputTray tray = ppd->inputSlots[size_t(i)];
            tray.source = source;
            trays.push_back(tray);
        } else {
            trays.push_back({source, QByteArray(), QString::fromUtf8(source)});
        }
    }
    return trays;
}

// Which printer and driver the answers belong to: the same name on another service, or the queue
// given another driver or device, is asked again.
QByteArray cacheKey(const QString &server, const cups_dest_t *dest)
{
    QByteArray key = server.toLocal8Bit();
    for (const char *name : {"printer-make-and-model", "device-uri", "printer-type"})
        key += '\n' + QByteArray(destOption(dest, name));
    return key + '\n' + dest->name;
}

} // namespace

const PrinterCapabilities &CupsQueue::capabilities() const
{
    static std::map<QByteArray, PrinterCapabilities> known;
    const QByteArray key = cacheKey(m_server, m_dest);
    const auto found = known.find(key);
    if (found != known.end())
        return found->second;
    PrinterCapabilities read = askCapabilities();
    // An answer cut short by the bound is not kept: the next print asks again.
    return known.emplace(key, std::move(read)).first->second;
}

std::optional<PrinterCapabilities> CupsQueue::capabilitiesOf(const QString &printer)
{
    try {
        return CupsQueue(printer).capabilities();
    } catch (const PrintError &) {
        return std::nullopt;
    }
}

PrinterCapabilities CupsQueue::askCapabilities() const
{
    PrinterCapabilities capabilities;
    capabilities.printer = m_printerName;
    startRequest();
    cups_dinfo_t *info = cupsCopyDestInfo(m_http, m_dest);
    throwIfSilent();
    if (info) {
        const int count = cupsGetDestMediaCount(m_http, m_dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size {};
            if (cupsGetDestMediaByIndex(m_http, m_dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                addMedia(capabilities.media, mediaOf(size));
        }
        cups_size_t size {};
        if (cupsGetDestMediaDefault(m_http, m_dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            capabilities.defaultMarginsMm = mediaOf(size).marginsMm;
        cupsFreeDestInfo(info);
    }
    const std::optional<PpdText::Facts> ppd = ppdFacts();
    ipp_t *attributes = printerAttributes();
    capabilities.custom = customRange(attributes);
    if (capabilities.custom && capabilities.defaultMarginsMm)
        capabilities.custom->marginsMm = *capabilities.defaultMarginsMm;
    capabilities.landscape
        = preferredTurn(attributes).value_or(ppd ? ppd->landscape : LandscapeTurn::Anticlockwise);
    capabilities.trays = traysOf(attributes, ppd);
    ippDelete(attributes);
    return capabilities;
}

ipp_t *CupsQueue::printerAttributes() const
{
    static const char *const kWanted[] = {"landscape-orientation-requested-preferred",
                                          "media-source-supported", "media-size-supported"};
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 destOption(m_dest, "printer-uri-supported"));
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(kWanted)), nullptr, kWanted);
    startRequest();
    ipp_t *response = cupsDoRequest(m_http, request, "/");
    throwIfSilent();
    return response;
}

// The queue's PPD as the print service serves it (/printers/NAME.ppd); nothing for a queue
// without one.
std::optional<PpdText::Facts> CupsQueue::ppdFacts() const
{
    QTemporaryFile file;
    if (!file.open())
        return std::nullopt;
    const QByteArray resource = QByteArray("/printers/") + m_dest->name + ".ppd";
    startRequest();
    const http_status_t status = cupsGetFd(m_http, resource.constData(), int(file.handle()));
    throwIfSilent();
    if (status != HTTP_STATUS_OK)
        return std::nullopt;
    file.seek(0);
    return PpdText::read(file.readAll());
}
