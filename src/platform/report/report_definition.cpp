/*
 * Builds the tree of pages, bands and objects that describes a report, holds its datasets,
 * variables and totals, and hands them to an engine that lays them out. Lookups by name ignore
 * case and return the first match in design order. During prepare the report points at the running
 * engine, so callbacks can ask it for values and page numbers; outside that time the same calls
 * throw. The prepared pages are kept only when the engine runs to the end.
 */
#include "platform/report/report_definition.h"

#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_error.h"

namespace tavil::platform::report {

namespace {

struct KindName
{
    BandKind kind;
    const char *name;
};

// Serves both directions, so a name given by bandKindName reads back as the same kind. A kind
// without an entry here would get an empty name and could not be read by name.
constexpr KindName kindNames[] = {
    {BandKind::ReportTitle, "ReportTitle"},
    {BandKind::PageHeader, "PageHeader"},
    {BandKind::ColumnHeader, "ColumnHeader"},
    {BandKind::Header, "Header"},
    {BandKind::MasterData, "MasterData"},
    {BandKind::DetailData, "DetailData"},
    {BandKind::GroupHeader, "GroupHeader"},
    {BandKind::GroupFooter, "GroupFooter"},
    {BandKind::Footer, "Footer"},
    {BandKind::ColumnFooter, "ColumnFooter"},
    {BandKind::PageFooter, "PageFooter"},
    {BandKind::Summary, "Summary"},
    {BandKind::Child, "Child"},
};

// The object gets its bounds before the band takes ownership. The cast back holds because the
// object was just made as a T, and the reference stays valid while the band grows, since the band
// stores pointers.
template <class T>
T &addObject(Band &band, const QString &name, double left, double top, double width, double height)
{
    auto object = std::make_unique<T>(name);
    object->setBounds(left, top, width, height);
    return static_cast<T &>(band.add(std::move(object)));
}

} // namespace

QColor colorFromInt(int bgr)
{
    // Red is in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue. Higher bits are
    // ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int colorToInt(const QColor &color)
{
    // The alpha is dropped, so a colour that goes through the integer comes back opaque.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QString bandKindName(BandKind kind)
{
    for (const KindName &k : kindNames) {
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    }
    return QString();
}

// On false, *kind keeps the value it had.
bool bandKindFromName(const QString &name, BandKind *kind)
{
    for (const KindName &k : kindNames) {
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// --- Band

ReportObject &Band::add(std::unique_ptr<ReportObject> object)
{
    objects.push_back(std::move(object));
    return *objects.back();
}

TextObject &Band::addText(const QString &name, double left, double top, double width, double height,
                          const QString &text)
{
    TextObject &t = addObject<TextObject>(*this, name, left, top, width, height);
    t.text = text;
    return t;
}

PictureObject &Band::addPicture(const QString &name, double left, double top, double width, double height)
{
    return addObject<PictureObject>(*this, name, left, top, width, height);
}

CustomObject &Band::addCustom(const QString &name, double left, double top, double width, double height)
{
    return addObject<CustomObject>(*this, name, left, top, width, height);
}

LineObject &Band::addLine(const QString &name, double left, double top, double width, double height)
{
    return addObject<LineObject>(*this, name, left, top, width, height);
}

ShapeObject &Band::addShape(const QString &name, double left, double top, double width, double height)
{
    return addObject<ShapeObject>(*this, name, left, top, width, height);
}

ReportObject *Band::findObject(const QString &name) const
{
    for (const auto &o : objects) {
        if (o->name.compare(name, Qt::CaseInsensitive) == 0)
            return o.get();
    }
    return nullptr;
}

// --- ReportPage

Band &ReportPage::addBand(BandKind kind, const QString &name, double height)
{
    bands.push_back(std::make_unique<Band>(kind, name, height));
    return *bands.back();
}

Band *ReportPage::findBand(const QString &name) const
{
    for (const auto &b : bands) {
        if (b->name.compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    }
    return nullptr;
}

std::vector<Band *> ReportPage::bandsOfKind(BandKind kind) const
{
    std::vector<Band *> out;
    for (const auto &b : bands) {
        if (b->kind == kind)
            out.push_back(b.get());
    }
    return out;
}

double ReportPage::pageWidth() const
{
    // The paper is stated as in portrait: 210 x 297 mm in landscape gives a page 297 mm wide.
    return mmToUnits(landscape ? paperHeight : paperWidth);
}

double ReportPage::pageHeight() const
{
    return mmToUnits(landscape ? paperWidth : paperHeight);
}

double ReportPage::contentWidth() const
{
    // With the default paper and margins this is 210 - 20 = 190 mm in report units. The margins do
    // not turn with the paper.
    return pageWidth() - mmToUnits(leftMargin + rightMargin);
}

// --- Report

Report::Report() = default;
Report::~Report() = default;

ReportPage &Report::addPage(const QString &name)
{
    pages.push_back(std::make_unique<ReportPage>(name));
    return *pages.back();
}

ReportPage *Report::findPage(const QString &name) const
{
    for (const auto &p : pages) {
        if (p->name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

Band *Report::findBand(const QString &name) const
{
    for (const auto &p : pages) {
        if (Band *b = p->findBand(name))
            return b;
    }
    return nullptr;
}

ReportObject *Report::findObject(const QString &name) const
{
    for (const auto &p : pages) {
        for (const auto &b : p->bands) {
            if (ReportObject *o = b->findObject(name))
                return o;
        }
    }
    return nullptr;
}

TextObject *Report::findText(const QString &name) const
{
    ReportObject *o = findObject(name);
    // The kind check is what makes the cast valid. If the first object of that name is not a text,
    // the result is nullptr even when a later one is.
    return o && o->kind() == ObjectKind::Text ? static_cast<TextObject *>(o) : nullptr;
}

Aggregate &Report::addAggregate(const QString &name, AggregateFunction function, const QString &expression,
                                const QString &dataBand, AggregateReset reset, const QString &resetBand)
{
    Aggregate a;
    a.name = name;
    a.function = function;
    a.expression = expression;
    a.dataBand = dataBand;
    a.reset = reset;
    a.resetBand = resetBand;
    aggregates.push_back(std::move(a));
    // The reference points into a vector of values, so the next addAggregate may invalidate it:
    // finish with one total before adding another.
    return aggregates.back();
}

void Report::setDataSet(const QString &name, std::shared_ptr<ReportDataSet> dataSet)
{
    // Counted for a replacement too, because a lookup made earlier may still hold the old adapter.
    ++m_dataSetsVersion;
    for (DataSetEntry &e : m_dataSets) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The entry keeps its place and the spelling of its first name. The old adapter is
            // freed here if the report was its last owner.
            e.dataSet = std::move(dataSet);
            return;
        }
    }
    m_dataSets.push_back({name, std::move(dataSet)});
}

ReportDataSet *Report::dataSet(const QString &name) const
{
    for (const DataSetEntry &e : m_dataSets) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.dataSet.get();
    }
    return nullptr;
}

QStringList Report::dataSetNames() const
{
    QStringList names;
    for (const DataSetEntry &e : m_dataSets)
        names.append(e.name);
    return names;
}

namespace {

// The key of a variable: its name in upper case (a name already so, in plain ASCII, is its own key and
// costs no copy: templates ask on every line).
QString variableKey(const QString &name)
{
    for (const QChar c : name) {
        if (c.unicode() >= 0x80 || (c.unicode() >= u'a' && c.unicode() <= u'z'))
            return name.toUpper();
    }
    return name;
}

} // namespace

void Report::setVariable(const QString &name, const QVariant &value)
{
    // A later call replaces the value and also the spelling that variableNames returns: after
    // "Total" and then "TOTAL" there is one variable, listed as "TOTAL".
    m_variables.insert(variableKey(name), qMakePair(name, value));
    ++m_variablesVersion;
}

QVariant Report::variable(const QString &name) const
{
    // An unknown name gives an invalid QVariant; hasVariable tells that apart from a variable set
    // to one.
    return m_variables.value(variableKey(name)).second;
}

bool Report::hasVariable(const QString &name) const
{
    return !m_variables.isEmpty() && m_variables.contains(variableKey(name));
}

QStringList Report::variableNames() const
{
    QStringList names;
    // The order is that of the upper-case keys, not the order in which the variables were set.
    for (const auto &v : m_variables)
        names.append(v.first);
    return names;
}

TDateTime Report::now() const
{
    return m_clock ? m_clock() : TDateTime::now();
}

bool Report::prepare(const PrepareOptions &options)
{
    // The old result goes first, so after a failure or a cancellation isPrepared is false instead
    // of showing earlier pages.
    m_prepared.reset();
    auto out = std::make_unique<PreparedReport>();
    out->title = name;
    Engine engine(*this, options);
    // The engine lives on this call's stack. The pointer must be cleared on both ways out of run,
    // or later calls to value or pageNumber would use a destroyed object.
    m_engine = &engine;
    bool done = false;
    try {
        done = engine.run(*out);
    } catch (...) {
        m_engine = nullptr;
        throw;
    }
    m_engine = nullptr;
    // A cancelled run leaves its partial pages in `out`, which is dropped here.
    if (done)
        m_prepared = std::move(out);
    return done;
}

const PreparedReport &Report::prepared() const
{
    if (!m_prepared)
        throw ReportError(QStringLiteral("O relatório não foi preparado."));
    return *m_prepared;
}

namespace {

// Turns a call made outside prepare into a ReportError instead of a null dereference.
Engine &requireEngine(Engine *engine)
{
    if (!engine)
        throw ReportError(QStringLiteral("O relatório não está sendo preparado."));
    return *engine;
}

} // namespace

QVariant Report::value(const QString &name) const
{
    return requireEngine(m_engine).value(name);
}

QString Report::evaluate(const QString &templateText) const
{
    return requireEngine(m_engine).evaluate(templateText);
}

int Report::pageNumber() const
{
    return requireEngine(m_engine).pageNumber();
}

int Report::totalPages() const
{
    return requireEngine(m_engine).totalPages();
}

int Report::line() const
{
    return requireEngine(m_engine).line();
}

} // namespace tavil::platform::report
