/*
 * Reads cheque layouts from INI text and hands them out by bank number. Load takes the file in
 * m_fileName or, when that does not exist, the Qt resource, splits the text with parseIni and
 * turns each section with a bank number into a TFscPosCheque. FindPosCheque loads on first use,
 * and SetFileName drops m_loaded so that the next search reads again. The list owns its items, so
 * a pointer from FindPosCheque or GetObject ends with the next Load, Clear or replacement of that
 * item.
 */
#include "platform/device/posprinter/pos_cheques.h"

#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

#include "platform/core/program_folder.h"
#include "platform/device/posprinter/pos_types.h"

namespace tavil::platform::posprinter {

namespace {

// Missing or malformed numbers become 0 instead of an error, so one bad coordinate does not stop
// the table from loading.
int toInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// "43,63" gives (43, 63), while "43" has no comma and gives (43, 0). An empty text, as from an
// absent key, gives (0, 0).
QPoint toPoint(const QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QPoint(toInt(text), 0);
    return QPoint(toInt(text.left(comma)), toInt(text.mid(comma + 1)));
}

struct Section
{
    QString name;
    QMap<QString, QString> values; // keys in lower case
};

// Sections keep the order of the text, which Load relies on when it falls back to the first bank.
// Lines ahead of the first section and lines without an equals sign are dropped.
std::vector<Section> parseIni(const QString &text)
{
    std::vector<Section> sections;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.push_back(Section{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || sections.empty())
            continue;
        // Lower case matches the names Load asks for. Of two equal keys in a section the first one
        // wins.
        const QString key = line.left(eq).trimmed().toLower();
        if (!sections.back().values.contains(key))
            sections.back().values.insert(key, line.mid(eq + 1).trimmed());
    }
    return sections;
}

} // namespace

TFscPosCheques::TFscPosCheques(const QString &posChequeIni, const QString &resourceName)
{
    m_fileName =
        posChequeIni.isEmpty() ? programFolder() + QStringLiteral("/FscPosCheque.ini") : posChequeIni;
    m_resourceName = resourceName.isEmpty() ? QStringLiteral("FscPosCheque") : resourceName;
    Clear();
}

// The dimension and default bank are reset too, so values from an earlier text do not survive into
// the next Load.
void TFscPosCheques::Clear()
{
    m_items.clear();
    m_dimensao = QPoint(154, 93);
    m_bancoPadrao = 0;
}

void TFscPosCheques::SetFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    // An empty name passes this check and makes Load use the resource.
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName))
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(fileName));
    m_fileName = fileName;
    m_loaded = false;
}

void TFscPosCheques::Load()
{
    // Layouts put in with Add are cleared here, so they stay only when added after the load.
    Clear();
    QString text;
    if (!m_fileName.isEmpty() && QFileInfo::exists(m_fileName)) {
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EPosPrinterException(QStringLiteral("Erro ao ler %1").arg(m_fileName));
        text = QString::fromUtf8(file.readAll());
    } else {
        QFile resource(QStringLiteral(":/posprinter/") + m_resourceName + QStringLiteral(".ini"));
        if (!resource.open(QIODevice::ReadOnly))
            throw std::runtime_error("Recurso " + m_resourceName.toStdString() + " não encontrado");
        text = QString::fromUtf8(resource.readAll());
    }
    text.remove(QLatin1Char('\r'));
    for (const Section &s : parseIni(text)) {
        if (s.name.compare(QLatin1String("Cheque"), Qt::CaseInsensitive) == 0) {
            if (s.values.contains(QStringLiteral("dimensao")))
                m_dimensao = toPoint(s.values.value(QStringLiteral("dimensao")));
            m_bancoPadrao = toInt(s.values.value(QStringLiteral("bancopadrao")));
            continue;
        }
        bool ok = false;
        // The section name is the bank number: [001] gives bank 1. Names that are not positive
        // numbers are skipped.
        const int banco = s.name.toInt(&ok);
        if (!ok || banco <= 0)
            continue;
        auto item = std::make_unique<TFscPosCheque>();
        item->CodBanco = banco;
        item->Nome = s.values.value(QStringLiteral("nome"));
        item->Valor = toPoint(s.values.value(QStringLiteral("valor")));
        item->Extenso = toPoint(s.values.value(QStringLiteral("extenso")));
        item->Favorecido = toPoint(s.values.value(QStringLiteral("favorecido")));
        item->Cidade = toPoint(s.values.value(QStringLiteral("cidade")));
        item->Dia = toPoint(s.values.value(QStringLiteral("dia")));
        item->Mes = toPoint(s.values.value(QStringLiteral("mes")));
        item->Ano = toPoint(s.values.value(QStringLiteral("ano")));
        item->Complemento = toPoint(s.values.value(QStringLiteral("complemento")));
        m_items.push_back(std::move(item));
    }
    m_loaded = true;
    // The default has to be a bank in the list, else the first one takes over: with banks 1 and 33
    // and bancopadrao 99, it becomes 1.
    for (const auto &item : m_items)
        if (item->CodBanco == m_bancoPadrao)
            return;
    if (!m_items.empty()) {
        m_bancoPadrao = m_items.front()->CodBanco;
        return;
    }
    // Without a single bank section, one built-in layout serves, and its CodBanco stays 0.
    auto padrao = std::make_unique<TFscPosCheque>();
    padrao->Nome = QStringLiteral("PADRAO");
    padrao->Valor = {43, 63};
    padrao->Extenso = {145, 60};
    padrao->Favorecido = {165, 45};
    padrao->Cidade = {100, 38};
    padrao->Dia = {70, 38};
    padrao->Mes = {55, 38};
    padrao->Ano = {17, 38};
    padrao->Complemento = {165, 10};
    m_items.insert(m_items.begin(), std::move(padrao));
}

// The item stays owned by the list. Callers must expect null when neither the bank nor, if asked
// for, the default is found.
TFscPosCheque *TFscPosCheques::FindPosCheque(int codBanco, bool usaPadraoSeNaoAchar)
{
    if (!m_loaded)
        Load();
    for (const auto &item : m_items)
        if (item->CodBanco == codBanco)
            return item.get();
    if (usaPadraoSeNaoAchar)
        for (const auto &item : m_items)
            if (item->CodBanco == m_bancoPadrao)
                return item.get();
    return nullptr;
}

int TFscPosCheques::Add(std::unique_ptr<TFscPosCheque> item)
{
    m_items.push_back(std::move(item));
    return int(m_items.size()) - 1;
}

TFscPosCheque *TFscPosCheques::GetObject(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        throw std::out_of_range("índice fora da lista");
    return m_items[size_t(index)].get();
}

void TFscPosCheques::SetObject(int index, std::unique_ptr<TFscPosCheque> item)
{
    if (index < 0 || index >= int(m_items.size()))
        throw std::out_of_range("índice fora da lista");
    m_items[size_t(index)] = std::move(item);
}

} // namespace tavil::platform::posprinter
