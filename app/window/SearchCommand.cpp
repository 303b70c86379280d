#include "SearchCommand.h"

#include <QLineEdit>

namespace {

using namespace std::chrono_literals;

// Long enough for a part to read a few chunks of the file, short enough that a key waits unseen.
constexpr std::chrono::milliseconds kPart = 12ms;

} // namespace

SearchCommand::SearchCommand(QLineEdit *box, const AddressArchive &archive, Guard guard,
                             QObject *parent)
    : QObject(parent), m_box(box), m_search(archive), m_guard(std::move(guard))
{
    m_parts.setInterval(0);
    connect(&m_parts, &QTimer::timeout, this, &SearchCommand::runPart);
    connect(box, &QLineEdit::textChanged, this, &SearchCommand::startPass);
}

void SearchCommand::archiveRewritten()
{
    m_search.forget();
    if (!m_box->text().isEmpty())
        startPass();
}

void SearchCommand::stop()
{
    m_parts.stop();
    m_search.forget();
}

void SearchCommand::startPass()
{
    m_parts.stop();
    const QString text = m_box->text();
    if (text.isEmpty()) {
        m_search.forget();
        emit emptied();
        return;
    }
    m_search.start(text);
    runPart();
}

void SearchCommand::runPart()
{
    m_parts.stop(); // a pass that fails is not taken up again
    m_guard([this] {
        if (!m_search.advance(kPart)) {
            m_parts.start();
            return;
        }
        emit found(m_search.found());
    });
}
