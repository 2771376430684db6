/*
 * Lays a report definition out into prepared pages. A run makes one pass, or two when the total
 * page count is needed; each pass walks pages, data bands, groups and details, and printBand
 * places bands at the running position m_y, breaking the page when one does not fit. Groups and
 * rows to be kept whole are printed first and, if found split, undone by a rollback to a
 * checkpoint and printed again on a new page. Callbacks may change the definition meanwhile, so
 * its design values are saved first and restored around the passes.
 */
#include "platform/report/report_engine.h"

#include <algorithm>

#include <QFile>

#include "platform/core/datetime.h"
#include "platform/report/report_data.h"
#include "platform/report/report_engine_detail.h"
#include "platform/report/report_error.h"
#include "platform/report/report_fonts.h"

namespace tavil::platform::report {

using namespace engine_detail;

// The design values of everything a callback may change, put back before each pass and at the end.
struct Engine::DesignState
{
    struct ObjectState
    {
        ReportObject *object;
        bool visible;
        QRectF rect;
        QString text;
    };
    struct BandState
    {
        Band *band;
        bool visible;
        double height;
    };
    std::vector<ObjectState> objects;
    std::vector<BandState> bands;
    std::vector<std::pair<ReportPage *, bool>> pages;
    QMap<QString, QPair<QString, QVariant>> variables;

    // Keeps raw pointers into the definition, so pages, bands and objects must not be removed
    // before the last restore. It appends to the lists, so it is called once per state.
    void save(Report &report, const QMap<QString, QPair<QString, QVariant>> &vars)
    {
        variables = vars;
        for (const auto &p : report.pages) {
            pages.emplace_back(p.get(), p->visible);
            for (const auto &b : p->bands) {
                bands.push_back({b.get(), b->visible, b->height});
                for (const auto &o : b->objects) {
                    // An object without a template is saved with an empty text; restore asks again
                    // and leaves its text alone.
                    const QString *text = templateOf(*o);
                    objects.push_back({o.get(), o->visible, o->rect(), text ? *text : QString()});
                }
            }
        }
    }
    void restore(QMap<QString, QPair<QString, QVariant>> *vars) const
    {
        *vars = variables;
        for (const auto &[page, visible] : pages)
            page->visible = visible;
        for (const BandState &b : bands) {
            b.band->visible = b.visible;
            b.band->height = b.height;
        }
        for (const ObjectState &o : objects) {
            o.object->visible = o.visible;
            o.object->setBounds(o.rect.left(), o.rect.top(), o.rect.width(), o.rect.height());
            if (QString *text = templateOf(*o.object))
                *text = o.text;
        }
    }
};

Engine::Engine(Report &report, const PrepareOptions &options) : m_report(report), m_options(options) {}

Engine::~Engine() = default;

void Engine::restoreVariables(const DesignState &design)
{
    design.restore(&m_report.m_variables);
    // The map was replaced without going through setVariable, so the version is advanced here for
    // lookups that follow it.
    ++m_report.m_variablesVersion;
}

bool Engine::run(PreparedReport &out)
{
    m_out = &out;
    // Read once per run, so both passes work from the same moment.
    m_now = m_report.now();
    for (const auto &entry : m_report.m_dataSets) {
        if (entry.dataSet)
            entry.dataSet->open();
    }
    // Closes the datasets on each way out from here on: normal return, cancellation, or an
    // exception, including one from validate.
    struct Closer
    {
        Report &report;
        ~Closer()
        {
            for (const auto &entry : report.m_dataSets) {
                if (entry.dataSet)
                    entry.dataSet->close();
            }
        }
    } closer{m_report};

    validate();
    DesignState design;
    design.save(m_report, m_report.m_variables);
    // The page total is known only once everything is laid out, so a first pass counts the pages
    // and a second prints with that count.
    const int passes = usesTotalPages() ? 2 : 1;
    m_progressTotal = 0;
    for (const auto &p : m_report.pages) {
        for (Band *b : p->bandsOfKind(BandKind::MasterData)) {
            ReportDataSet *ds = b->dataSet.isEmpty() ? nullptr : m_report.dataSet(b->dataSet);
            m_progressTotal += ds ? ds->rowCount() : b->rowCount;
        }
    }
    m_progressTotal *= passes;
    try {
        for (int pass = 0; pass < passes; ++pass) {
            restoreVariables(design);
            // Pages of the counting pass are discarded; only m_totalPages carries over.
            out.pages.clear();
            runPass();
            m_totalPages = out.pageCount();
        }
    } catch (const Cancelled &) {
        // Cancelling is an exception so that it can leave nested bands and details at once; here
        // it becomes a plain false.
        restoreVariables(design);
        return false;
    } catch (...) {
        restoreVariables(design);
        throw;
    }
    restoreVariables(design);
    // The callback is told the work is complete, and can still cancel at this point.
    if (m_options.progress && !m_options.progress(m_progressTotal, m_progressTotal))
        return false;
    return true;
}

// --- passes and pages

void Engine::runPass()
{
    m_pageNo = 0;
    m_aggs.assign(m_report.aggregates.size(), AggState());
    m_rows.clear();
    m_dataStack.clear();
    m_reprint.clear();
    m_progressDone = 0;
    for (const auto &p : m_report.pages) {
        // Tested when the page's turn comes, so a callback on an earlier page can hide or show a
        // later one.
        if (p->visible)
            runPage(*p);
    }
}

bool Engine::endless() const
{
    return m_options.endless || (m_page && m_page->endless);
}

// The lowest position the content may reach. On a 297 mm page with a 10 mm bottom margin and a 15
// mm page footer it is 272 mm from the top. Hidden footers take no room, and the band's set height
// counts, not a stretched one.
double Engine::contentLimit() const
{
    double limit = m_page->pageHeight() - mmToUnits(m_page->bottomMargin);
    for (Band *b : m_page->bandsOfKind(BandKind::PageFooter))
        limit -= b->visible ? b->height : 0;
    for (Band *b : m_page->bandsOfKind(BandKind::ColumnFooter))
        limit -= b->visible ? b->height : 0;
    return limit;
}

void Engine::runPage(ReportPage &page)
{
    m_page = &page;
    m_reprint.clear();
    startPage(true);
    // Each master band prints all its rows before the next one starts. Detail bands are not run
    // here: their master runs them after each of its rows.
    for (Band *b : page.bandsOfKind(BandKind::MasterData))
        runDataBand(*b);
    for (Band *b : page.bandsOfKind(BandKind::Summary))
        printBand(*b);
    endPage();
    m_page = nullptr;
}

void Engine::startPage(bool first)
{
    ++m_pageNo;
    PreparedPage prepared;
    prepared.pageName = m_page->name;
    prepared.width = m_page->pageWidth();
    prepared.height = m_page->pageHeight();
    // The sheet must be in the output before any band prints, because printBand appends to the
    // last page.
    m_out->pages.push_back(std::move(prepared));
    m_y = mmToUnits(m_page->topMargin);
    m_column = 0;
    m_pageHasContent = false;
    // Before the headers print, so that they do not show the totals of the page just left.
    resetAggregates(AggregateReset::Page, QString());
    if (m_page->beforePrint)
        m_page->beforePrint(*m_page);
    if (first) {
        for (Band *b : m_page->bandsOfKind(BandKind::ReportTitle))
            printBand(*b, false);
    }
    for (Band *b : m_page->bandsOfKind(BandKind::PageHeader))
        printBand(*b, false);
    for (Band *b : m_page->bandsOfKind(BandKind::ColumnHeader))
        printBand(*b, false);
    const std::vector<Band *> reprint = m_reprint;
    for (Band *b : reprint)
        printBand(*b, false);
    // Reprinted headers may have set this. Cleared, a sheet holding only headings counts as empty,
    // and a band too tall for it prints here instead of leaving that sheet behind.
    m_pageHasContent = false;
}

void Engine::endPage()
{
    for (Band *b : m_page->bandsOfKind(BandKind::ColumnFooter))
        printBand(*b, false);
    std::vector<Band *> footers = m_page->bandsOfKind(BandKind::PageFooter);
    if (!endless()) {
        double height = 0;
        for (Band *b : footers)
            height += b->visible ? b->height : 0;
        // Pins the footers to the bottom margin; the larger value keeps them below content that
        // already runs past that point.
        m_y = std::max(m_y, m_page->pageHeight() - mmToUnits(m_page->bottomMargin) - height);
    }
    for (Band *b : footers)
        printBand(*b, false);
    // An endless sheet gets its final height only now: where the content ended plus the bottom
    // margin.
    if (endless())
        m_out->pages.back().height = m_y + mmToUnits(m_page->bottomMargin);
    if (m_page->afterPrint)
        m_page->afterPrint(*m_page);
}

void Engine::newPage()
{
    endPage();
    startPage(false);
}

// --- data bands, groups and details

void Engine::setRow(ReportDataSet *ds, int row)
{
    if (!ds)
        return;
    // The row map and the dataset's cursor move together: rowsOf reads a master's key through the
    // map, while callbacks see the cursor.
    m_rows[ds] = row;
    ds->moveTo(row);
}

std::vector<int> Engine::rowsOf(Band &data, ReportDataSet *ds)
{
    std::vector<int> rows;
    if (!ds) {
        for (int i = 0; i < data.rowCount; ++i)
            rows.push_back(i);
        return rows;
    }
    if (data.kind != BandKind::DetailData) {
        rows.resize(std::size_t(ds->rowCount()));
        for (int i = 0; i < ds->rowCount(); ++i)
            rows[std::size_t(i)] = i;
        return rows;
    }
    const QStringList mf = data.masterFields.split(u';', Qt::SkipEmptyParts);
    const QStringList df = data.detailFields.split(u';', Qt::SkipEmptyParts);
    // Built at the detail band's first use and kept for the engine's life, both passes included,
    // so a master row finds its details without a scan. The detail's key values are therefore
    // taken as unchanging during the preparation.
    auto indexIt = m_detailIndex.find(&data);
    if (indexIt == m_detailIndex.end()) {
        std::multimap<QString, int> index;
        QList<int> fields;
        for (const QString &f : df)
            fields.append(ds->fieldIndex(f.trimmed()));
        for (int r = 0; r < ds->rowCount(); ++r) {
            QString key;
            // The separator keeps composite keys apart: without it the fields "1" and "23" would
            // give the same key as "12" and "3".
            for (int f : fields)
                key += keyText(ds->value(r, f)) + QChar(0x1F);
            index.emplace(key, r);
        }
        indexIt = m_detailIndex.emplace(&data, std::move(index)).first;
    }
    Band *master = m_page->findBand(data.master);
    ReportDataSet *mds = m_report.dataSet(master->dataSet);
    const auto rowIt = m_rows.find(mds);
    // Without a current master row there is no key to match, so no details.
    if (rowIt == m_rows.end())
        return rows;
    QString key;
    for (const QString &f : mf)
        key += keyText(mds->value(rowIt->second, mds->fieldIndex(f.trimmed()))) + QChar(0x1F);
    const auto range = indexIt->second.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        rows.push_back(it->second);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Takes one turn per row and one more past the last, so the final groups close through the same
// code as the others. A turn finds the outermost group that changes, closes groups from the inside
// out, opens them from the outside in, then prints the row and its details, each by a nested call.
// A rollback may set the index back, so a row can be printed more than once.
void Engine::runDataBand(Band &data)
{
    ReportDataSet *ds = data.dataSet.isEmpty() ? nullptr : requireDataSet(data.dataSet);
    const std::vector<int> rows = rowsOf(data, ds);
    // Without rows neither the header nor the footer is printed.
    if (rows.empty())
        return;

    std::vector<Band *> groups, footers;
    Band *header = nullptr, *footer = nullptr;
    std::vector<Band *> details;
    for (const auto &b : m_page->bands) {
        const bool mine = b->dataBand.compare(data.name, Qt::CaseInsensitive) == 0;
        if (b->kind == BandKind::GroupHeader && mine) {
            groups.push_back(b.get());
            // Kept parallel to `groups`, with nullptr for a group without a footer.
            footers.push_back(b->footer.isEmpty() ? nullptr : m_page->findBand(b->footer));
        } else if (b->kind == BandKind::Header && mine && !header) {
            header = b.get();
        } else if (b->kind == BandKind::Footer && mine && !footer) {
            footer = b.get();
        } else if (b->kind == BandKind::DetailData &&
                   b->master.compare(data.name, Qt::CaseInsensitive) == 0) {
            details.push_back(b.get());
        }
    }

    // Headers added by this band sit beyond this size and are cut off at the end, while those of
    // outer bands stay.
    const std::size_t savedReprint = m_reprint.size();
    // Totals whose reset names this data band start anew, for a detail at each master row that has
    // details.
    resetAggregates(AggregateReset::Group, data.name);
    m_dataStack.push_back({&data, ds, 0});
    // The header may show fields, so the first row is made current before it prints.
    setRow(ds, rows.front());
    if (header && printBand(*header) && header->reprintOnNewPage)
        m_reprint.push_back(header);

    // Where a group began and how to return there. `retried` marks a group that may not be moved
    // again, which is what ends the retries.
    struct GroupStart
    {
        Checkpoint cp;
        std::size_t row = 0;
        bool retried = false;
    };
    const std::size_t levels = groups.size();
    std::vector<QString> keys(levels);
    std::vector<std::optional<GroupStart>> starts(levels);
    std::vector<bool> reprinted(levels, false);
    std::size_t i = 0;
    std::size_t forcedLevel = levels; // a group moved to a new page restarts from its first row
    bool rowRetried = false;

    while (i <= rows.size()) {
        // The outermost group that restarts; `levels` means none. With groups by state and city, a
        // new city gives 1, while a new state gives 0 and restarts the city too, even if its key
        // is the same.
        std::size_t level = levels;
        if (rowRetried) {
            level = levels;
        } else if (forcedLevel < levels) {
            level = forcedLevel;
        } else if (i == rows.size()) {
            level = 0;
        } else if (i == 0) {
            level = 0;
        } else {
            // The conditions are evaluated on the new row; the closing step then goes back to the
            // previous one.
            setRow(ds, rows[i]);
            for (std::size_t g = 0; g < levels; ++g) {
                if (evaluate(conditionTemplate(groups[g]->condition)) != keys[g]) {
                    level = g;
                    break;
                }
            }
        }

        // Close the groups that end before this row, innermost first, on the last row they hold.
        if (i > 0 && !rowRetried && forcedLevel == levels && level < levels) {
            setRow(ds, rows[i - 1]);
            bool rolledBack = false;
            // Counts down without passing below zero on an unsigned index: with 3 levels and level
            // 1 it visits 2, then 1.
            for (std::size_t g = levels; g-- > level;) {
                if (footers[g])
                    printBand(*footers[g]);
                // Done after the footer, so that a footer pushed to a new page still gets its
                // group's header above it.
                if (reprinted[g]) {
                    m_reprint.erase(std::remove(m_reprint.begin(), m_reprint.end(), groups[g]),
                                    m_reprint.end());
                    reprinted[g] = false;
                }
                GroupStart *start = starts[g] ? &*starts[g] : nullptr;
                // More pages than at its start means the group was split. The test follows the
                // footer, which therefore counts as part of the group.
                if (groups[g]->keepTogether && start && !start->retried &&
                    m_out->pages.size() > start->cp.pages) {
                    // The headers of outer groups that start on the same row move with it.
                    std::size_t first = g;
                    while (first > 0 && starts[first - 1] && starts[first - 1]->row == start->row)
                        --first;
                    const GroupStart moved = *starts[first];
                    rollback(moved.cp);
                    i = moved.row;
                    // The next turn skips the closing step and reopens the groups from this level,
                    // starting on a new page.
                    forcedLevel = first;
                    rolledBack = true;
                    break;
                }
                starts[g].reset();
            }
            if (rolledBack) {
                // The rollback restored a reprint list without these headers, and the flags must
                // agree with it.
                for (std::size_t g = forcedLevel; g < levels; ++g)
                    reprinted[g] = false;
                continue;
            }
        }
        if (i == rows.size())
            break;

        setRow(ds, rows[i]);
        if (rowRetried)
            level = levels;
        for (std::size_t g = level; g < levels; ++g) {
            keys[g] = evaluate(conditionTemplate(groups[g]->condition));
            const bool forced = forcedLevel == g;
            // The page is broken before the checkpoint is taken, so the new start lies on the new
            // page. Inner groups follow on the same page without a break of their own.
            if (forced && m_pageHasContent && !endless())
                newPage();
            // A group that starts a sheet (or starts with an outer group that did) is never moved again.
            const bool outerRetried =
                g > 0 && starts[g - 1] && starts[g - 1]->row == i && starts[g - 1]->retried;
            // Taken before the totals are reset and the header prints, so a rollback removes the
            // header as well.
            starts[g] = GroupStart{checkpoint(), i, forced || !m_pageHasContent || outerRetried};
            resetAggregates(AggregateReset::Group, groups[g]->name);
            if (printBand(*groups[g]) && groups[g]->reprintOnNewPage) {
                m_reprint.push_back(groups[g]);
                reprinted[g] = true;
            }
        }
        forcedLevel = levels;

        std::optional<Checkpoint> rowStart;
        // A row on its second try gets no checkpoint, so it moves at most once even if it is
        // longer than a page.
        if (data.keepTogether && !rowRetried)
            rowStart = checkpoint();
        // Counted after the checkpoint, so a row that is moved keeps its line number.
        ++m_dataStack.back().line;
        printBand(data);
        reportProgress();
        for (Band *detail : details) {
            runDataBand(*detail);
            // A nested band over the same dataset moves its row; the next detail and the following
            // steps need this one back.
            setRow(ds, rows[i]);
        }
        // A row that was the first content of its page is left split, since a fresh page would
        // give it no more room.
        if (rowStart && rowStart->pageHasContent && m_out->pages.size() > rowStart->pages) {
            rollback(*rowStart);
            newPage();
            // The next turn prints only the row and its details: its groups are already open, and
            // closing or opening them again would repeat their bands.
            rowRetried = true;
            continue;
        }
        rowRetried = false;
        ++i;
    }

    setRow(ds, rows.back());
    if (footer)
        printBand(*footer);
    // The minimum lets resize only shrink the list; growing it would add null bands.
    m_reprint.resize(std::min(m_reprint.size(), savedReprint));
    m_dataStack.pop_back();
}

// Copies the state that layout advances, not the printed pages themselves, for which the counts
// are enough. State added to the engine that changes while printing has to be added here and in
// rollback. The copies include the variables and totals, a cost paid at each group start and each
// kept-together row.
Engine::Checkpoint Engine::checkpoint() const
{
    Checkpoint cp;
    cp.pages = m_out->pages.size();
    cp.bands = m_out->pages.empty() ? 0 : m_out->pages.back().bands.size();
    cp.y = m_y;
    cp.column = m_column;
    cp.columnTop = m_columnTop;
    cp.pageNo = m_pageNo;
    cp.pageHasContent = m_pageHasContent;
    cp.aggs = m_aggs;
    cp.variables = m_report.m_variables;
    cp.rows = m_rows;
    cp.reprint = m_reprint;
    cp.dataStack = m_dataStack;
    return cp;
}

// Goes back to an earlier point of the same pass by cutting off later pages and bands. Callbacks
// are not undone: what they changed outside the variables remains, including visibility or heights
// of the definition, and they run again when the rows are reprinted.
void Engine::rollback(const Checkpoint &cp)
{
    m_out->pages.resize(cp.pages);
    if (!m_out->pages.empty())
        m_out->pages.back().bands.resize(cp.bands);
    m_y = cp.y;
    m_column = cp.column;
    m_columnTop = cp.columnTop;
    m_pageNo = cp.pageNo;
    m_pageHasContent = cp.pageHasContent;
    m_aggs = cp.aggs;
    m_report.m_variables = cp.variables;
    ++m_report.m_variablesVersion;
    m_rows = cp.rows;
    // The cursors are moved too, so that callbacks do not read the row reached before the
    // rollback.
    for (const auto &[ds, row] : m_rows)
        ds->moveTo(row);
    m_reprint = cp.reprint;
    m_dataStack = cp.dataStack;
}

void Engine::reportProgress()
{
    ++m_progressDone;
    // Asked at every 50th row. Detail rows and repeated rows count as done but are not in the
    // total, so the figure is capped.
    if (m_options.progress && (m_progressDone % 50 == 0) &&
        !m_options.progress(std::min(m_progressDone, m_progressTotal), m_progressTotal))
        throw Cancelled();
}

// --- bands

bool Engine::printBand(Band &band, bool allowBreak)
{
    // Runs before visibility and height are read, so it can hide or resize the band. It runs once
    // per call, even if the band then moves to a new page.
    if (band.beforePrint)
        band.beforePrint(band);
    if (!band.visible)
        return false;
    if (band.startNewPage && allowBreak && m_pageHasContent && !endless())
        newPage();

    const bool data = isDataKind(band.kind);
    std::vector<AggState> before;
    if (data) {
        // Kept in case the row moves to the next page and its contribution has to be taken back.
        before = m_aggs;
        accumulate(band);
    }
    std::vector<ReportObject *> shown;
    for (const auto &o : band.objects) {
        if (o->beforePrint)
            o->beforePrint(*o);
        // The condition is read after the object's callback, so both must agree to show it. Any
        // other band's hidden objects also add nothing to a stretched height.
        if (o->visible && (o->visibleWhen.isEmpty() || value(o->visibleWhen).toBool()))
            shown.push_back(o.get());
    }
    // Built before it is placed, because a stretched band's height is known only from its texts.
    PreparedBand prepared = buildBand(band, shown);
    // A columned data band fills a row left to right: only a new row moves down (and may break the page).
    const bool colunado = data && band.columns > 1;
    const bool mesmaLinha = colunado && m_column > 0;
    // Another band ends a row of labels that is not full: m_y is already below it, and the next
    // label starts in column 0.
    if (!colunado)
        m_column = 0;
    // The 0.001 absorbs rounding when a band fits exactly. A band taller than the page is printed
    // anyway once the page is empty, which avoids breaking without end.
    if (!mesmaLinha && allowBreak && !endless() && m_pageHasContent &&
        m_y + prepared.height > contentLimit() + 0.001) {
        // The order matters: the totals go back so the footers of the old page leave this row out,
        // the new page resets its page totals, and then the row is added again.
        if (data)
            m_aggs = before;
        newPage();
        if (data)
            accumulate(band);
        // Built again because its texts may show the page number or a total that the break
        // changed.
        prepared = buildBand(band, shown);
    }
    const double top = mesmaLinha ? m_columnTop : m_y;
    prepared.top = top;
    prepared.left = mmToUnits(m_page->leftMargin);
    prepared.width = m_page->contentWidth();
    if (colunado) {
        const double largura =
            band.columnWidth > 0 ? band.columnWidth : m_page->contentWidth() / band.columns;
        // With columns 60 wide and a gap of 5, the third one (m_column 2) starts 130 right of the
        // margin.
        prepared.left += m_column * (largura + band.columnGap);
        prepared.width = largura;
    }
    // Object positions were relative to the band until here; from now on they are relative to the
    // sheet.
    for (PreparedObject &o : prepared.objects)
        o.rect.translate(prepared.left, top);
    if (colunado) {
        if (!mesmaLinha) {
            // The first label of a row moves m_y below the row, so the others take their top from
            // this saved value.
            m_columnTop = m_y;
            m_y += prepared.height;
        } else if (m_columnTop + prepared.height > m_y) {
            m_y = m_columnTop + prepared.height; // a taller label in the row
        }
        // With 3 columns the positions run 0, 1, 2 and back to 0, which starts a new row.
        m_column = (m_column + 1) % band.columns;
    } else {
        m_y += prepared.height;
    }
    m_out->pages.back().bands.push_back(std::move(prepared));
    if (!isFrameKind(band.kind))
        m_pageHasContent = true;

    for (ReportObject *o : shown) {
        if (o->afterPrint)
            o->afterPrint(*o);
    }
    if (band.afterPrint)
        band.afterPrint(band);
    // Reached only when this band was printed, so a hidden band hides its child as well. The child
    // checks its own fit and may land on the next page; a child can have a child in turn, so the
    // names must not form a loop.
    if (!band.child.isEmpty()) {
        if (Band *child = m_page->findBand(band.child))
            printBand(*child, allowBreak);
    }
    return true;
}

namespace {

// Each object moved down by the most that an object above it, across part of its width, grew or was
// moved (top to bottom, so that a push carries on down the column).
void shiftBelowGrown(const std::vector<ReportObject *> &shown, std::vector<PreparedObject> &prepared)
{
    std::vector<std::size_t> order(shown.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&shown](std::size_t a, std::size_t b) { return shown[a]->top < shown[b]->top; });
    for (std::size_t a = 0; a < order.size(); ++a) {
        const std::size_t k = order[a];
        const QRectF design = shown[k]->rect();
        double push = 0;
        for (std::size_t b = 0; b < a; ++b) {
            const std::size_t j = order[b];
            const QRectF above = shown[j]->rect();
            if (above.bottom() > design.top() + 0.01 || above.right() <= design.left() ||
                design.right() <= above.left())
                continue;
            // A text designed from 0 to 20 that grew to 50 pushes a line at 20 to 22 down by 30; a
            // text below the line then sees its bottom at 52 instead of 22 and also moves by 30.
            // The largest push wins, they are not added up.
            push = std::max(push, prepared[j].rect.bottom() - above.bottom());
        }
        if (push > 0)
            prepared[k].rect.translate(0, push);
    }
}

} // namespace

PreparedBand Engine::buildBand(Band &band, const std::vector<ReportObject *> &shown)
{
    PreparedBand out;
    out.name = band.name;
    out.kind = band.kind;
    out.fill = band.fill;
    out.height = band.height;
    out.objects.reserve(shown.size());
    for (ReportObject *o : shown) {
        PreparedObject po;
        buildObject(*o, po);
        out.objects.push_back(std::move(po));
    }
    if (band.shiftBelow)
        shiftBelowGrown(shown, out.objects);
    // After the shift, so that objects pushed down also make the band taller.
    if (band.stretch)
        for (const PreparedObject &po : out.objects)
            out.height = std::max(out.height, po.rect.bottom());
    // Last, because these texts extend to the band's final height and must not themselves drive
    // it.
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (shown[k]->kind() == ObjectKind::Text && static_cast<TextObject *>(shown[k])->stretchToBand &&
            out.objects[k].rect.bottom() < out.height)
            out.objects[k].rect.setBottom(out.height);
    }
    return out;
}

void Engine::buildObject(ReportObject &object, PreparedObject &out)
{
    out.kind = object.kind();
    out.name = object.name;
    out.rect = object.rect();
    switch (object.kind()) {
    case ObjectKind::Text: {
        const auto &t = static_cast<TextObject &>(object);
        QVariant single;
        out.text = evaluateParts(parsed(t.text), t.displayFormat, &single);
        if (isNumberValue(single))
            out.value = single;
        out.rotation = rightAngle(t.rotation);
        // turned a quarter, the lines run along the object's height
        const bool deitado = out.rotation % 180 != 0;
        // The wrapping width is the side the lines run along, less the gap at both ends.
        out.lines = wrapText(t.style, out.text, (deitado ? t.height : t.width) - 2 * TextGapX, t.wordWrap);
        if (t.stretch && !deitado) {
            // Grows when its lines are more than the design height holds (one line always fits).
            const double lh = lineHeight(t.style);
            // With 35 of inner height and lines of 15, two lines fit and a third makes the inner
            // height 45. The 0.001 keeps an exact fit from rounding down to one line less.
            const int fitting = std::max(1, int((t.height - 2 * TextGapY) / lh + 0.001));
            if (out.lines.size() > fitting)
                out.rect.setHeight(std::max(t.height, out.lines.size() * lh + 2 * TextGapY));
        }
        out.style = t.style;
        out.hAlign = t.hAlign;
        out.vAlign = t.vAlign;
        out.frame = t.frame;
        out.frameWidth = t.frameWidth;
        out.frameColor = t.frameColor;
        out.fill = t.fill;
        break;
    }
    case ObjectKind::Picture: {
        const auto &p = static_cast<PictureObject &>(object);
        // A data field takes precedence over a file name, and that over a fixed image. A field
        // that holds no bytes leaves the picture empty.
        if (!p.dataField.isEmpty()) {
            const QVariant v = value(p.dataField);
            if (v.metaType().id() == QMetaType::QByteArray)
                out.image = QImage::fromData(v.toByteArray());
        } else if (!p.fileName.isEmpty()) {
            out.image = QImage(p.fileName);
        } else {
            out.image = p.image;
        }
        out.keepAspect = p.keepAspect;
        out.center = p.center;
        break;
    }
    case ObjectKind::Custom: {
        const auto &c = static_cast<CustomObject &>(object);
        out.text = evaluate(c.value);
        // The function is copied once per object and shared by the prepared bands, which can then
        // draw it without the engine.
        auto it = m_draws.find(&c);
        if (it == m_draws.end() && c.draw)
            it = m_draws.emplace(&c, std::make_shared<const CustomObject::DrawFunction>(c.draw)).first;
        if (it != m_draws.end())
            out.draw = it->second;
        break;
    }
    case ObjectKind::Line: {
        const auto &l = static_cast<LineObject &>(object);
        out.color = l.color;
        out.penWidth = l.penWidth;
        break;
    }
    case ObjectKind::Shape: {
        const auto &s = static_cast<ShapeObject &>(object);
        out.color = s.color;
        out.penWidth = s.penWidth;
        out.fill = s.fill;
        break;
    }
    }
}

} // namespace tavil::platform::report
