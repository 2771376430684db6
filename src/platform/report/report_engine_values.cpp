/*
 * Checks a report's names before layout, keeps the running totals of its aggregates, and turns
 * template text into finished strings. Evaluation goes from text to cached parts, from an
 * expression part to its memo, and from there to resolve(), which searches the sources of names in
 * a fixed order. Totals share that path: accumulate() reads expressions through the same kind of
 * memo, and resolve() hands the results back as named values. What a field yields depends on the
 * current rows and the stack of data bands, so both must be set before reading. Unknown names end
 * in a ReportError.
 */
#include "platform/report/report_engine.h"

#include "platform/report/report_data.h"
#include "platform/report/report_engine_detail.h"
#include "platform/report/report_error.h"

// The layout engine's checks before the layout, its totals and the values its templates read.
namespace tavil::platform::report {

using namespace engine_detail;

// --- checks before the layout

void Engine::checkName(const QString &name)
{
    if (isSystemName(name) || m_report.hasVariable(name))
        return;
    for (const Aggregate &a : m_report.aggregates) {
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    // With a dot, only the named data set is searched: Orders.Total fails if Orders has no Total,
    // even where another set has one.
    const int dot = name.indexOf(u'.');
    if (dot >= 0) {
        ReportDataSet *ds = m_report.dataSet(name.left(dot));
        if (!ds || ds->fieldIndex(name.mid(dot + 1)) < 0)
            throw ReportError(missingField(name));
        return;
    }
    for (const auto &entry : m_report.m_dataSets) {
        if (entry.dataSet && entry.dataSet->fieldIndex(name) >= 0)
            return;
    }
    throw ReportError(missingField(name));
}

void Engine::validateTemplate(const QString &text)
{
    for (const TemplatePart &part : parsed(text)) {
        if (part.isExpression)
            checkName(part.text);
    }
}

ReportDataSet *Engine::requireDataSet(const QString &name) const
{
    ReportDataSet *ds = m_report.dataSet(name);
    if (!ds)
        throw ReportError(QStringLiteral("Conjunto de dados não encontrado: %1.").arg(name));
    return ds;
}

// Throws at the first problem, so one run reports one error. Bands on hidden pages are not
// checked, while aggregates are checked whatever page their band is on.
void Engine::validate()
{
    for (const auto &p : m_report.pages) {
        if (!p->visible)
            continue;
        for (const auto &b : p->bands) {
            if (!b->dataSet.isEmpty())
                requireDataSet(b->dataSet);
            if (b->kind == BandKind::DetailData) {
                Band *master = p->findBand(b->master);
                if (!master || !isDataKind(master->kind))
                    throw ReportError(QStringLiteral("Banda mestre não encontrada: %1.").arg(b->master));
                // Both lists must name equally many fields: a;b with x;y passes, a;b with x alone
                // is refused. Empty parts drop out before the count, so "id;" counts as one.
                const QStringList mf = b->masterFields.split(u';', Qt::SkipEmptyParts);
                const QStringList df = b->detailFields.split(u';', Qt::SkipEmptyParts);
                if (mf.isEmpty() || mf.size() != df.size() || b->dataSet.isEmpty() ||
                    master->dataSet.isEmpty())
                    throw ReportError(
                        QStringLiteral("Ligação mestre-detalhe inválida na banda %1.").arg(b->name));
                for (const QString &f : mf)
                    checkName(master->dataSet + u'.' + f.trimmed());
                for (const QString &f : df)
                    checkName(b->dataSet + u'.' + f.trimmed());
            }
            if (b->kind == BandKind::GroupHeader) {
                validateTemplate(conditionTemplate(b->condition));
                if (!b->footer.isEmpty() && !p->findBand(b->footer))
                    throw ReportError(QStringLiteral("Banda não encontrada: %1.").arg(b->footer));
            }
            if (!b->child.isEmpty() && !p->findBand(b->child))
                throw ReportError(QStringLiteral("Banda não encontrada: %1.").arg(b->child));
            for (const auto &o : b->objects) {
                if (!o->visibleWhen.isEmpty())
                    checkName(o->visibleWhen);
                if (const QString *text = templateOf(*o))
                    validateTemplate(*text);
                else if (o->kind() == ObjectKind::Picture) {
                    const QString &field = static_cast<PictureObject *>(o.get())->dataField;
                    if (!field.isEmpty())
                        checkName(field);
                }
            }
        }
    }
    for (const Aggregate &a : m_report.aggregates) {
        if (a.function != AggregateFunction::Count && !a.compute && !a.expression.isEmpty())
            validateTemplate(conditionTemplate(a.expression));
    }
}

bool Engine::usesTotalPages() const
{
    for (const auto &p : m_report.pages) {
        for (const auto &b : p->bands) {
            for (const auto &o : b->objects) {
                const QString *text = templateOf(*o);
                if (text && text->contains(QStringLiteral("TotalPages"), Qt::CaseInsensitive))
                    return true;
            }
        }
    }
    return false;
}

// --- totals

void Engine::accumulate(Band &band)
{
    // m_aggs runs parallel to m_report.aggregates by index and must already hold a state for each
    // of them.
    for (std::size_t i = 0; i < m_report.aggregates.size(); ++i) {
        const Aggregate &a = m_report.aggregates[i];
        if (a.dataBand.compare(band.name, Qt::CaseInsensitive) != 0)
            continue;
        AggState &s = m_aggs[i];
        ++s.count;
        if (a.function == AggregateFunction::Count)
            continue;
        if (m_aggregateFields.size() != m_report.aggregates.size())
            m_aggregateFields.resize(m_report.aggregates.size());
        // The memo is rebuilt only when the expression text has changed. Brackets are stripped
        // because memoValue() wants a bare name: [Items.Price] becomes Items.Price.
        auto &[expression, memo] = m_aggregateFields[i];
        if (!a.compute && expression != a.expression) {
            expression = a.expression;
            memo = FieldMemo{a.expression.trimmed().remove(u'[').remove(u']').trimmed()};
        }
        const QVariant v = a.compute ? a.compute() : memoValue(memo);
        if (!v.isValid() || v.isNull())
            continue;
        addValue(v, &s.useDouble, &s.sum, &s.dsum);
        // The any flag lets the first value in as both minimum and maximum, as there is nothing to
        // compare it with yet. Values 5, 3, 8 end with min 3 and max 8.
        if (!s.any || compareForTotals(v, s.min) < 0)
            s.min = v;
        if (!s.any || compareForTotals(v, s.max) > 0)
            s.max = v;
        s.any = true;
    }
}

void Engine::resetAggregates(AggregateReset reset, const QString &band)
{
    for (std::size_t i = 0; i < m_report.aggregates.size(); ++i) {
        const Aggregate &a = m_report.aggregates[i];
        if (a.reset != reset)
            continue;
        if (reset == AggregateReset::Group && a.resetBand.compare(band, Qt::CaseInsensitive) != 0)
            continue;
        // A whole new state also clears useDouble, so the next total can be exact Currency again.
        m_aggs[i] = AggState();
    }
}

QVariant Engine::aggregateValue(int index) const
{
    const Aggregate &a = m_report.aggregates[std::size_t(index)];
    const AggState &s = m_aggs[std::size_t(index)];
    switch (a.function) {
    case AggregateFunction::Count:
        return QVariant(qint64(s.count));
    case AggregateFunction::Sum:
        // One inexact value is enough to switch to dsum, which holds the Currency amounts too;
        // otherwise the exact sum is returned.
        return s.useDouble ? QVariant(s.dsum) : QVariant::fromValue(s.sum);
    case AggregateFunction::Min:
        return s.min;
    case AggregateFunction::Max:
        return s.max;
    case AggregateFunction::Avg:
        if (s.count == 0)
            return s.useDouble ? QVariant(0.0) : QVariant::fromValue(Currency());
        if (s.useDouble)
            return QVariant(s.dsum / double(s.count));
        return QVariant::fromValue(s.sum.divided(Currency(s.count)));
    }
    return QVariant();
}

// --- values and templates

bool Engine::resolve(const QString &name, QVariant *out) const
{
    return resolve(name, out, nullptr);
}

// A data set without an entry in m_rows reads from row 0. A row past the end, as in an empty data
// set, gives an invalid QVariant instead of a read beyond the last row.
QVariant Engine::rowValue(ReportDataSet *dataSet, int field) const
{
    const auto it = m_rows.find(dataSet);
    const int row = it != m_rows.end() ? it->second : 0;
    return row < dataSet->rowCount() ? dataSet->value(row, field) : QVariant();
}

// Tries the built-in names, then dotted fields, variables, aggregates, the data bands from
// innermost outward, and last the report's data sets in order. The first match wins, so a variable
// hides an undotted field of the same name. printedField is set only for an undotted field of the
// innermost band's data set, the one case memoValue() can repeat without a new search.
bool Engine::resolve(const QString &name, QVariant *out, FieldRef *printedField) const
{
    const auto is = [&name](QLatin1StringView word) { return name.compare(word, Qt::CaseInsensitive) == 0; };
    // (the page, total pages, date, time and line begin with one of four letters: a field name seldom does)
    const char16_t first = name.isEmpty() ? u'\0' : name.front().toUpper().unicode();
    const bool builtIn = first == u'P' || first == u'T' || first == u'D' || first == u'L';
    if (builtIn) {
        if (is(QLatin1StringView("PAGE#")) || is(QLatin1StringView("PAGE"))) {
            *out = QVariant(qint64(m_pageNo));
            return true;
        }
        if (is(QLatin1StringView("TOTALPAGES#")) || is(QLatin1StringView("TOTALPAGES"))) {
            *out = QVariant(qint64(m_totalPages));
            return true;
        }
        if (is(QLatin1StringView("DATE"))) {
            *out = m_now.date();
            return true;
        }
        if (is(QLatin1StringView("TIME"))) {
            *out = m_now.time();
            return true;
        }
        if (is(QLatin1StringView("LINE#")) || is(QLatin1StringView("LINE"))) {
            *out = QVariant(qint64(line()));
            return true;
        }
    }
    auto fieldOf = [this](ReportDataSet *ds, int field, QVariant *v) { *v = rowValue(ds, field); };
    // Both caches hold field indexes tied to data set pointers, which may be wrong once the data
    // sets change. The version check must therefore come before the lookups below.
    if (m_fieldRefsVersion != m_report.m_dataSetsVersion) {
        m_fieldRefs.clear();
        m_fieldIndexes.clear();
        m_fieldRefsVersion = m_report.m_dataSetsVersion;
    }
    const int dot = name.indexOf(u'.');
    if (dot >= 0) {
        auto ref = m_fieldRefs.constFind(name);
        if (ref == m_fieldRefs.constEnd()) {
            ReportDataSet *ds = m_report.dataSet(name.left(dot));
            ref = m_fieldRefs.insert(name, FieldRef{ds, ds ? ds->fieldIndex(name.mid(dot + 1)) : -1});
        }
        if (ref->field < 0)
            return false;
        fieldOf(ref->dataSet, ref->field, out);
        return true;
    }
    if (m_report.hasVariable(name)) {
        *out = m_report.variable(name);
        return true;
    }
    for (std::size_t i = 0; i < m_report.aggregates.size(); ++i) {
        if (m_report.aggregates[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            *out = aggregateValue(int(i));
            return true;
        }
    }
    for (auto it = m_dataStack.rbegin(); it != m_dataStack.rend(); ++it) {
        if (!it->dataSet)
            continue;
        const int field = fieldIndexOf(*it->dataSet, name);
        if (field >= 0) {
            fieldOf(it->dataSet, field, out);
            if (printedField && it == m_dataStack.rbegin())
                *printedField = FieldRef{it->dataSet, field};
            return true;
        }
    }
    for (const auto &entry : m_report.m_dataSets) {
        const int field = entry.dataSet ? fieldIndexOf(*entry.dataSet, name) : -1;
        if (field >= 0) {
            fieldOf(entry.dataSet.get(), field, out);
            return true;
        }
    }
    return false;
}

// The cache goes by the exact spelling asked for and also keeps -1 for a missing field. resolve()
// clears it when the data sets change, so call this only after that check.
int Engine::fieldIndexOf(const ReportDataSet &dataSet, const QString &name) const
{
    QHash<QString, int> &fields = m_fieldIndexes[&dataSet];
    auto it = fields.constFind(name);
    if (it == fields.constEnd())
        it = fields.insert(name, dataSet.fieldIndex(name));
    return *it;
}

QVariant Engine::value(const QString &name) const
{
    QVariant v;
    if (!resolve(name.trimmed(), &v))
        throw ReportError(missingField(name.trimmed()));
    return v;
}

// The memo is keyed by the part's address, so parts must stay where they are: an entry dropped
// from m_parsed would leave a memo behind that a later part at the same address could pick up.
QVariant Engine::partValue(const TemplatePart &part) const
{
    auto it = m_partFields.find(&part);
    if (it == m_partFields.end())
        it = m_partFields.emplace(&part, FieldMemo{part.text.trimmed()}).first;
    return memoValue(it->second);
}

QVariant Engine::memoValue(FieldMemo &memo) const
{
    ReportDataSet *printed = m_dataStack.empty() ? nullptr : m_dataStack.back().dataSet;
    // The variables count too, since a new variable with this name would come before the field in
    // resolve(). The row is still looked up on each read, so moving to the next line needs no new
    // search.
    if (printed && memo.field.dataSet == printed && memo.dataSetsVersion == m_report.m_dataSetsVersion &&
        memo.variablesVersion == m_report.m_variablesVersion)
        return rowValue(printed, memo.field.field);
    QVariant v;
    FieldRef field;
    if (!resolve(memo.name, &v, &field))
        throw ReportError(missingField(memo.name));
    // Without a data set in field, the shortcut above cannot match, and the next read goes through
    // resolve() again.
    memo.field = field;
    memo.dataSetsVersion = m_report.m_dataSetsVersion;
    memo.variablesVersion = m_report.m_variablesVersion;
    return v;
}

QString Engine::expandMask(const QString &mask) const
{
    const QString trimmed = mask.trimmed();
    if (!trimmed.isEmpty() && m_report.hasVariable(trimmed)) {
        QString m = m_report.variable(trimmed).toString();
        // One pair of matching quotes is removed, so '0.00' becomes 0.00. The length test keeps a
        // lone quote, which both begins and ends the text, from passing as a pair.
        if (m.size() >= 2 &&
            ((m.startsWith(u'\'') && m.endsWith(u'\'')) || (m.startsWith(u'"') && m.endsWith(u'"'))))
            m = m.mid(1, m.size() - 2);
        return m;
    }
    return mask;
}

// Parses a text on first use and keeps the parts under that text. A later insert may move the hash
// entries, so don't hold the returned reference across a call with another text.
const std::vector<TemplatePart> &Engine::parsed(const QString &text) const
{
    auto it = m_parsed.find(text);
    if (it == m_parsed.end())
        it = m_parsed.insert(text, parseTemplate(text));
    return *it;
}

QString Engine::evaluateParts(const std::vector<TemplatePart> &parts, const QString &displayFormat,
                              QVariant *single) const
{
    QString out;
    for (const TemplatePart &part : parts) {
        if (!part.isExpression) {
            out += part.text;
            continue;
        }
        const QVariant v = partValue(part);
        const QString mask = expandMask(part.mask.isEmpty() ? displayFormat : part.mask);
        out += formatValue(v, mask);
        // The unformatted value goes out only when the template is one expression and nothing
        // else: [Total] sets single, while "Sum: [Total]" leaves it untouched.
        if (single && parts.size() == 1)
            *single = v;
    }
    return out;
}

QString Engine::evaluate(const QString &templateText) const
{
    return evaluateParts(parsed(templateText), QString(), nullptr);
}

} // namespace tavil::platform::report
