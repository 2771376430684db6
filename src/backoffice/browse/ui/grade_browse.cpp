/*
 * Dresses a grid with one employee's font, colours and column layout for a module, and writes
 * changes to them back to the database. The database reads and writes made here are keyed by the
 * module number and the logged employee. Title clicks rewrite the order text in the shared filter,
 * call the reload callback and then redraw the marker from that same text. Cell drawing asks the
 * module's colour rules about each row, and answers about customers are cached between draws.
 * Column moves and title clicks are tied together by a flag, so the handlers depend on the order
 * in which the header raises them.
 */
#include "backoffice/browse/ui/grade_browse.h"

#include <QAction>
#include <QDebug>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

using platform::ui::GridCell;

TGradeBrowse::TGradeBrowse(const QString &modulo, const ContextoBrowse &contexto, TFiltroBrowse &filtro,
                           platform::dataset::ClientDataSet &dados, platform::ui::DBGrid *grade)
    : m_modulo(modulo), m_ctx(contexto), m_filtro(filtro), m_dados(dados), m_grade(grade)
{
    // The question is held as a replaceable function; cell drawing reaches the lookup only through
    // it.
    clienteEmAberto = [](int id) { return shared::ClienteEmAberto(id); };
}

int TGradeBrowse::numeroModulo() const
{
    const ModuloBrowse *m = ModuloBrowsePorNome(m_modulo);
    // A module name without an entry gives 0, which then becomes the key for preferences and
    // column rows.
    return m ? m->numero : 0;
}

QString TGradeBrowse::EstiloFontePadrao() const
{
    // Just two styles have a name here: bold and italic together give an empty string, the same as
    // neither.
    const QFont desenho = m_grade->font();
    return desenho.bold() && !desenho.italic()   ? QStringLiteral("fsBold")
           : desenho.italic() && !desenho.bold() ? QStringLiteral("fsItalic")
                                                 : QString();
}

void TGradeBrowse::AplicaPreferencias(const PreferenciasModulo &pref)
{
    iCorListra = pref.corListra;
    iFonteCor = pref.fonteCor;
    QFont fonte(pref.fonteNome, pref.fonteTamanho);
    // Upper-casing makes the match ignore case, and searching inside the text lets several styles
    // combine: "fsBold,fsItalic" sets both.
    const QString estilo = pref.fonteEstilo.toUpper();
    fonte.setBold(estilo.contains(QLatin1String("FSBOLD")));
    fonte.setItalic(estilo.contains(QLatin1String("FSITALIC")));
    fonte.setUnderline(estilo.contains(QLatin1String("FSUNDERLINE")));
    fonte.setStrikeOut(estilo.contains(QLatin1String("FSSTRIKEOUT")));
    m_grade->setFont(fonte);
    // The header shares the family and size of the cells but is kept bold, whatever style the
    // employee picked.
    QFont titulo = fonte;
    titulo.setItalic(false);
    titulo.setUnderline(false);
    titulo.setStrikeOut(false);
    titulo.setBold(true);
    m_grade->horizontalHeader()->setFont(titulo);
    // The height grows with the point size: size 8 gives 8 + 11 = 19, the value the field starts
    // with.
    iRowHeight = pref.fonteTamanho + 11;
}

void TGradeBrowse::AplicaFonte(const QFont &fonte, int cor)
{
    m_grade->setFont(fonte);
    iFonteCor = cor;
    FonteGrade f;
    f.nome = fonte.family();
    // Qt returns -1 as the point size of a font set in pixels, so 8 is stored in that case.
    f.tamanho = fonte.pointSize() > 0 ? fonte.pointSize() : 8;
    f.estilo = EstiloFonteTexto(fonte.bold(), fonte.italic(), fonte.underline(), fonte.strikeOut());
    f.cor = cor;
    GravaFonteModulo(*m_ctx.conexao, numeroModulo(), m_ctx.iFuncionarioLogado, f);
}

void TGradeBrowse::AplicaCorListra(int cor)
{
    // a failed write leaves the stripes as they were
    if (GravaCorListra(*m_ctx.conexao, numeroModulo(), m_ctx.iFuncionarioLogado, cor)) {
        iCorListra = cor;
        // The colour is read while cells are drawn, so a repaint is enough to show it; the columns
        // stay untouched.
        m_grade->viewport()->update();
    }
}

int TGradeBrowse::CorListraAtual() const
{
    // Zero means no choice was kept, so callers that need a real colour, such as the menu swatch,
    // ask here instead of reading the field.
    return iCorListra ? iCorListra : 15987689;
}

void TGradeBrowse::DesenhaAmostraCorListra(QAction *item) const
{
    if (!item)
        return;
    QPixmap amostra(16, 16);
    amostra.fill(Qt::transparent);
    QPainter pintor(&amostra);
    // The fill covers pixels 1 to 14. A one-pixel pen draws a 15-wide rectangle over pixels 0 to
    // 15, so the frame surrounds the fill without covering it.
    pintor.fillRect(QRect(1, 1, 14, 14), platform::ui::colorFromTColor(CorListraAtual()));
    pintor.setPen(Qt::black);
    pintor.drawRect(QRect(0, 0, 15, 15));
    // The painter has to finish before the pixmap is copied into the icon.
    pintor.end();
    item->setIcon(QIcon(amostra));
}

void TGradeBrowse::CarregaColunasUsuario()
{
    // the window's employee (its context), one row per field on the first opening
    const int modulo = numeroModulo();
    const int funcionario = m_ctx.iFuncionarioLogado;
    try {
        QVector<shared::TColunaGrid> linhas = shared::LeColunasGrid(*m_ctx.conexao, modulo, funcionario);
        // Rows can be created only while the dataset is open, because their names come from its
        // fields. Each starts at its field index with width 0, and the second read builds the grid
        // from what was really stored.
        if (linhas.isEmpty() && m_dados.active()) {
            for (int i = 0; i < m_dados.fieldCount(); ++i)
                shared::GravaColunaGrid(*m_ctx.conexao, m_dados.field(i).fieldName(), i, modulo, funcionario,
                                        0);
            linhas = shared::LeColunasGrid(*m_ctx.conexao, modulo, funcionario);
        }
        m_grade->setColumns(shared::MontaColunasGrid(m_dados, linhas, modulo));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Colunas do módulo" << m_modulo << ":" << e.what();
    }
    // Reached after a failure too, so the marker is set on whatever columns the grid ended up
    // with.
    AplicaMarcadores();
}

QList<ColunaJanela> TGradeBrowse::ColunasJanelaAtuais() const
{
    QList<ColunaJanela> out;
    const QVector<platform::dataset::GridColumn> colunas = shared::ColunasGrid(m_grade);
    const QHeaderView *h = m_grade->horizontalHeader();
    // Counts shown columns only, as the header has no section for hidden ones. With A shown, B
    // hidden and C shown, C is section 1, and its visual index tells where dragging has put it.
    int mostrada = 0;
    for (const platform::dataset::GridColumn &c : colunas) {
        ColunaJanela j;
        j.campo = c.fieldName;
        j.visivel = c.visible;
        const platform::dataset::Field *f = m_dados.active() ? m_dados.findField(c.fieldName) : nullptr;
        j.tag = f ? f->tag() : 0;
        if (c.visible) {
            j.posicao = h->visualIndex(mostrada);
            j.largura = h->sectionSize(mostrada);
            ++mostrada;
        } else {
            j.posicao = -1;
            j.largura = c.width;
        }
        out << j;
    }
    // Hidden columns sort with the key 1048576 in place of their -1, which puts them after the
    // shown ones.
    std::sort(out.begin(), out.end(), [](const ColunaJanela &a, const ColunaJanela &b) {
        return (a.visivel ? a.posicao : 1 << 20) < (b.visivel ? b.posicao : 1 << 20);
    });
    return out;
}

void TGradeBrowse::gravaColunas(const QList<GravacaoColuna> &linhas)
{
    for (const GravacaoColuna &l : linhas)
        // a failed write is dropped: the layout is a convenience
        shared::GravaColunaGrid(*m_ctx.conexao, l.campo, l.posicao, numeroModulo(), m_ctx.iFuncionarioLogado,
                                l.largura);
}

void TGradeBrowse::GravaColunasNaMudanca()
{
    gravaColunas(ColunasAGravarNaMudanca(ColunasJanelaAtuais()));
}

void TGradeBrowse::GravaColunasNaSaida()
{
    if (!bMudouTamanhoColuna)
        return;
    // Widths are keyed by trimmed upper-case name, so the lookup below has to upper-case the name
    // it receives.
    QHash<QString, int> gravadas;
    try {
        for (const shared::TColunaGrid &c :
             shared::LeColunasGrid(*m_ctx.conexao, numeroModulo(), m_ctx.iFuncionarioLogado))
            gravadas.insert(c.campo.trimmed().toUpper(), c.tamanho);
    } catch (const std::exception &) {
        // With no stored widths to compare against nothing is written, and the flag stays set so
        // that a later call tries again.
        return;
    }
    gravaColunas(
        ColunasAGravarNaSaida(ColunasJanelaAtuais(), [&](const QString &campo) -> std::optional<int> {
            const auto it = gravadas.constFind(campo.toUpper());
            // No row is reported differently from a stored width of 0, which is what the first
            // opening writes.
            if (it == gravadas.constEnd())
                return std::nullopt;
            return *it;
        }));
    bMudouTamanhoColuna = false;
}

void TGradeBrowse::DBGridPrincipalColumnMoved()
{
    // Set so that the title click arriving after a drag is not taken as a request to sort.
    bMovendoColuna = true;
    GravaColunasNaMudanca();
}

void TGradeBrowse::AplicaMarcadores()
{
    const QString ordem = m_filtro.sOrderByBrowse.trimmed();
    const bool desc = ordem.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
    // Takes the first column of the order: "nome DESC" gives NOME, and "nome,codigo" also gives
    // NOME. An empty order gives an empty name, which marks no column.
    QString campo = ordem.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 0, 0).toUpper();
    for (int c = 0; c < m_grade->columnCountShown(); ++c) {
        const platform::dataset::Field *f = m_grade->columnField(c);
        const QString nome = f ? f->fieldName().toUpper() : QString();
        // The old marker is stripped from each title first, so repeated calls do not pile markers
        // up and the previously sorted column loses its own.
        const QString titulo = MarcadorRemovido(m_grade->columnTitle(c));
        m_grade->setColumnTitle(c,
                                !campo.isEmpty() && nome == campo ? TituloComMarcador(titulo, desc) : titulo);
    }
}

void TGradeBrowse::DBGridPrincipalTitleClick(int coluna)
{
    // Uses up the flag left by a column move: this click is swallowed and the next one sorts.
    if (bMovendoColuna) {
        bMovendoColuna = false;
        return;
    }
    const platform::dataset::Field *f = m_grade->columnField(coluna);
    if (!f)
        return;
    const QString campo = f->fieldName().toUpper();
    if (!PodeOrdenarColuna(m_modulo, campo))
        return;
    const OrdemColuna o = OrdenaPorColuna(m_modulo, m_filtro.sOrderByBrowse, campo);
    // The notice does not cancel the click; the new order is still stored and the list reloaded.
    if (!o.aviso.isEmpty())
        shared::MostraMensagem(o.aviso, platform::MessageKind::Information);
    m_filtro.sOrderByBrowse = o.ordem;
    if (filtra)
        filtra();
    AplicaMarcadores();
}

void TGradeBrowse::DBGridPrincipalDrawColumnCell(GridCell &celula)
{
    CorCelula cor;
    if (!celula.datasetEmpty && celula.recNo > 0 && m_dados.active()) {
        // Record numbers start at 1 and dataset rows at 0, so record 1 reads row 0.
        const int linha = celula.recNo - 1;
        const platform::dataset::Field *coluna = m_grade->columnField(celula.column);
        ContextoCor ctx;
        ctx.hoje = m_ctx.hoje();
        ctx.carencia = m_ctx.iCarenciaCobranca;
        ctx.fonteCor = iFonteCor;
        ctx.celulaSelecionada = celula.selected;
        // The same customer is asked about again for other cells and repaints, so the answer is
        // kept by id and the counter rises only for real questions. EsqueceClientesConsultados
        // must be called when the list is reread, or old answers keep colouring it.
        ctx.clienteEmAberto = [this](int id) {
            const auto it = m_clientesEmAberto.constFind(id);
            if (it != m_clientesEmAberto.constEnd())
                return *it;
            ++m_consultasCliente;
            const bool aberto = clienteEmAberto && clienteEmAberto(id);
            m_clientesEmAberto.insert(id, aberto);
            return aberto;
        };
        // The rule may look at any field of the row being drawn, not just this column. Values are
        // fetched by row number, and an unknown field gives an invalid QVariant.
        cor = RegraCorCelula(
            m_modulo, coluna ? coluna->fieldName().toUpper() : QString(),
            [&](const QString &campo) {
                const platform::dataset::Field *f = m_dados.findField(campo);
                return f ? m_dados.valueAt(linha, f->index()) : QVariant();
            },
            ctx);
        // A negative colour means the rule has no opinion, and the cell keeps what it had.
        if (cor.fonte >= 0)
            celula.fontColor = platform::ui::colorFromTColor(cor.fonte);
        if (cor.fundo >= 0)
            celula.brush = platform::ui::colorFromTColor(cor.fundo);
        celula.bold = celula.bold || cor.negrito;
    }
    // Receives the cell with the rule's colours already set. Only the font colour is put back
    // afterwards, so the background it leaves on a selected row stands.
    shared::DesenhaGradeZebrada(m_grade, celula, iCorListra);
    // the selected row keeps the module's colour (CLIENTES shows a debtor in red only there)
    if (celula.selected && cor.fonte >= 0)
        celula.fontColor = platform::ui::colorFromTColor(cor.fonte);
}

} // namespace tavil::backoffice
