/*
 * Supplies the shared pieces of the browse windows: locking controls for view-only employees,
 * reading grid columns, exporting a grid, placing windows below the main one and drawing panel
 * buttons. An export first fetches the remaining records, then passes the dataset and the columns
 * shown to the HTML writer. The placement functions rely on a main window registered beforehand
 * and give an empty rectangle without one. Button pictures are painted from a glyph and a caption,
 * either all at once or with the less used states left for later.
 */
#include "shared/routines/browse/ui/browse_controls.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/browse/grid_column_rows.h"
#include "shared/routines/browse/grid_html_export.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

using platform::dataset::GridColumn;
using platform::ui::DBGrid;

// Only ever disables: controls are left as they are for employees with other rights, and nothing
// here enables them again. Null entries in the list are skipped.
void BloqueiaControlesSomenteConsulta(const QList<QWidget *> &controles, int modulo, int idFuncionario)
{
    if (!SomenteConsulta(PermissoesModulo(idFuncionario, modulo, false)))
        return;
    for (QWidget *controle : controles) {
        if (!controle)
            continue;
        // The pages are disabled rather than the tab widget itself, so a view-only employee can
        // still switch tabs and read them.
        if (auto *abas = qobject_cast<QTabWidget *>(controle)) {
            for (int i = 0; i < abas->count(); ++i)
                abas->widget(i)->setEnabled(false);
            continue;
        }
        controle->setEnabled(false);
    }
}

QVector<GridColumn> ColunasGrid(const DBGrid *grade)
{
    const platform::dataset::DataSetModel *modelo = grade ? grade->dataModel() : nullptr;
    if (!modelo)
        return {};
    // Columns set on the model win, hidden ones included. Without them the list is built from the
    // dataset's fields in field order, with width 0 because a field has no grid width to offer.
    if (!modelo->columns().isEmpty())
        return modelo->columns();
    QVector<GridColumn> colunas;
    const platform::dataset::ClientDataSet *ds = modelo->dataSet();
    for (int i = 0; ds && i < ds->fieldCount(); ++i) {
        const platform::dataset::Field &f = ds->field(i);
        colunas.append({f.fieldName(), f.displayLabel(), 0, f.visible()});
    }
    return colunas;
}

// Follows the grid as displayed, with its current titles, widths and order, unlike ColunasGrid,
// which reads the model. A column without a field keeps its place with an empty field name.
QVector<GridColumn> ColunasVisiveisGrid(const DBGrid *grade)
{
    QVector<GridColumn> colunas;
    for (int i = 0; grade && i < grade->columnCountShown(); ++i) {
        const platform::dataset::Field *f = grade->columnField(i);
        colunas.append({f ? f->fieldName() : QString(), grade->columnTitle(i), grade->columnWidth(i), true});
    }
    return colunas;
}

void CarregaColunasGrid(const QString &nomeModulo, platform::dataset::ClientDataSet &dataSet, DBGrid *grade)
{
    // Runs even when there is no grid, since the loader also receives the dataset; only handing
    // the columns over depends on the grid.
    const QVector<GridColumn> colunas =
        shared::CarregaColunasGrid(ConexaoOuPrincipal(nullptr), nomeModulo, dataSet);
    if (grade)
        grade->setColumns(colunas);
}

namespace {

// The wait popup with its text while the object lives.
class AguardeAberto
{
public:
    explicit AguardeAberto(const QString &texto) { MostraAguardeEm(m_popup, 0, texto, false, false); }
    // Releasing in the destructor closes the popup on every way out of the scope, including an
    // exception during the work. Copying is disabled so that two objects can't release the same
    // popup.
    ~AguardeAberto() { LiberaComponente(m_popup); }
    AguardeAberto(const AguardeAberto &) = delete;
    AguardeAberto &operator=(const AguardeAberto &) = delete;

private:
    QPointer<TFormAguarde> m_popup;
};

} // namespace

void LeTodosRegistros(platform::dataset::ClientDataSet &dataSet)
{
    // Leaves before the popup is created, so a dataset that is already complete doesn't flash a
    // wait window.
    if (!dataSet.canFetchMore())
        return;
    const AguardeAberto aguarde(QStringLiteral("Lendo os registros..."));
    dataSet.fetchAll();
}

// Tells whether the statement's first sort item is this field, or its column position, in
// ascending order. Example: "select ID, NOME from T order by T.NOME, ID" is true for NOME; "order
// by 2" is true for posicao 2; "order by NOME desc" is false. Anything it can't recognise gives
// false.
bool SqlJaOrdenadoPor(const QString &sql, const QString &campo, int posicao)
{
    // the last "order by" outside parentheses and quotes
    int profundidade = 0, inicio = -1;
    QChar aspa;
    const QString minusculo = sql.toLower();
    for (int i = 0; i < minusculo.size(); ++i) {
        const QChar c = minusculo.at(i);
        // Inside quotes only the same quote character ends the text, so brackets or an "order by"
        // in a literal are ignored. A doubled quote closes and reopens at once, which leaves the
        // state right.
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            aspa = c;
        else if (c == QLatin1Char('('))
            ++profundidade;
        else if (c == QLatin1Char(')'))
            --profundidade;
        else if (profundidade == 0 && minusculo.mid(i, 5) == QLatin1String("order") &&
                 (i == 0 || minusculo.at(i - 1).isSpace())) {
            int j = i + 5;
            while (j < minusculo.size() && minusculo.at(j).isSpace())
                ++j;
            // Each match at depth 0 overwrites the earlier one, so the last clause counts. The
            // space required after "by" rejects longer words that merely begin with it.
            if (j > i + 5 && minusculo.mid(j, 2) == QLatin1String("by") && j + 2 < minusculo.size() &&
                minusculo.at(j + 2).isSpace())
                inicio = j + 2;
        }
    }
    // No clause found, or brackets or quotes left open, means the scan can't be relied on.
    if (inicio < 0 || profundidade != 0 || !aspa.isNull())
        return false;
    // Only the text up to the first comma matters, with whitespace collapsed. "NOME rows 10"
    // yields three parts and is refused, as is any direction other than "asc".
    QString primeiro = sql.mid(inicio).section(QLatin1Char(','), 0, 0).simplified();
    const QStringList partes = primeiro.split(QLatin1Char(' '));
    if (partes.isEmpty() || partes.size() > 2)
        return false;
    if (partes.size() == 2 && partes.at(1).compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0)
        return false;
    const QString item = partes.at(0);
    bool numero = false;
    const int n = item.toInt(&numero);
    // A bare number is a position in the select list, so it is compared with posicao and never
    // with the field name.
    if (numero)
        return n == posicao;
    // Drops a table alias, so "T.NOME" is compared as "NOME".
    const QString nome = item.section(QLatin1Char('.'), -1);
    return !campo.isEmpty() && nome.compare(campo, Qt::CaseInsensitive) == 0;
}

QString ExportaGridHTML(platform::db::Connection &conexao, DBGrid *grade, const QString &titulo)
{
    platform::dataset::ClientDataSet *ds = grade ? grade->dataSet() : nullptr;
    if (!ds)
        return {};
    // Must come before the export, which works on the records the dataset holds. Its own popup is
    // gone by the time the next one opens.
    LeTodosRegistros(*ds);
    const AguardeAberto aguarde(QStringLiteral("Exportando dados..."));
    return shared::ExportaGridHTML(conexao, *ds, ColunasVisiveisGrid(grade), titulo);
}

namespace {
// Qt resets this pointer when the window is destroyed, so JanelaPrincipal then answers null
// instead of a dangling address.
QPointer<QWidget> g_janelaPrincipal;
}

void RegistraJanelaPrincipal(QWidget *janela)
{
    g_janelaPrincipal = janela;
}

QWidget *JanelaPrincipal()
{
    return g_janelaPrincipal.data();
}

QRect AreaAbaixoJanelaPrincipal()
{
    QWidget *principal = JanelaPrincipal();
    if (!principal)
        return {};
    const QRect moldura = principal->frameGeometry();
    QScreen *tela = principal->screen() ? principal->screen() : QGuiApplication::primaryScreen();
    const QRect livre = tela ? tela->availableGeometry() : QRect();
    // QRect::bottom() is the last row inside the rectangle, hence the +1 here and in the height.
    // Example: a frame 120 high at the top gives topo 120, and with the free area ending at row
    // 1039 the height is 920.
    const int topo = moldura.bottom() + 1;
    return QRect(moldura.left(), topo, moldura.width(), qMax(0, livre.bottom() - topo + 1));
}

QRect AreaAcopladaAbaixoJanelaPrincipal()
{
    QRect area = AreaAbaixoJanelaPrincipal();
    // A null area means no main window, so the pointer used further down can't be null.
    if (area.isNull() || area.height() >= 100)
        return area;
    const QWidget *principal = JanelaPrincipal();
    QScreen *tela = principal->screen() ? principal->screen() : QGuiApplication::primaryScreen();
    const int altura = tela ? tela->geometry().height() - principal->frameGeometry().height() : 0;
    // Too little room below: the height becomes the full screen's minus the main window's, at
    // least 100. Example: 1080 - 120 gives 960, while 1080 - 1040 gives 40 and is raised to 100.
    area.setHeight(qMax(100, altura));
    return area;
}

namespace {

// Paints one state of a button. Glyph and caption are placed in proportion to tamanho: for 64, a
// 32-pixel glyph at (16, 8) and a caption box starting at row 40. The deslocamento shifts both
// down and right, which gives the pressed look, while the frame stays put.
QPixmap desenhaBotao(const QIcon &glifo, const QString &legenda, int tamanho, const QColor &fundo,
                     QIcon::Mode modo, int deslocamento, bool moldura)
{
    QPixmap figura(tamanho, tamanho);
    figura.fill(fundo);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    if (moldura) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRoundedRect(QRectF(2.5, 2.5, tamanho - 5, tamanho - 6), 6, 6);
    }
    const int lado = tamanho / 2;
    if (!glifo.isNull())
        p.drawPixmap((tamanho - lado) / 2 + deslocamento, tamanho / 8 + deslocamento,
                     glifo.pixmap(lado, lado, modo));
    QFont fonte = p.font();
    fonte.setPixelSize(qMax(9, tamanho / 8));
    p.setFont(fonte);
    p.setPen(modo == QIcon::Disabled ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x33, 0x33, 0x33));
    // A caption wider than the button goes on two lines ("Nota Fiscal" / "de Venda"), never cut.
    const QRect caixa(deslocamento + 1, tamanho * 5 / 8 + deslocamento, tamanho - 2, tamanho * 3 / 8 - 2);
    if (p.fontMetrics().horizontalAdvance(legenda) > caixa.width())
        p.drawText(caixa.adjusted(0, -tamanho / 16, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   legenda);
    else
        p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, legenda);
    // The painter has to release the pixmap before it is returned.
    p.end();
    return figura;
}

} // namespace

namespace {

// One source for the background, so it stays the same as the button changes state.
QColor corPainelBotoes()
{
    return platform::ui::colorFromTColor(14079702);
}

// The pictures after the normal one: over (also after release), pressed and disabled.
void desenhaDemaisFiguras(FigurasBotao &f, const QIcon &glifo, const QString &legenda, int tamanho)
{
    const QColor painel = corPainelBotoes();
    f.sobre = desenhaBotao(glifo, legenda, tamanho, painel, QIcon::Active, 0, true);
    f.pressionado = desenhaBotao(glifo, legenda, tamanho, painel, QIcon::Active, 1, true);
    f.desabilitado = desenhaBotao(glifo, legenda, tamanho, painel, QIcon::Disabled, 0, false);
}

void aplicaDemaisFiguras(platform::ui::TImageButton &botao, const FigurasBotao &figuras)
{
    botao.setBitmapOver(figuras.sobre);
    botao.setBitmapDown(figuras.pressionado);
    botao.setBitmapUp(figuras.sobre);
    botao.setBitmapDisabled(figuras.desabilitado);
}

} // namespace

FigurasBotao MontaFigurasBotao(const QString &nomeGlifo, const QString &legenda, int tamanho)
{
    const QIcon glifo = GlifoRepositorio(nomeGlifo);
    FigurasBotao f;
    f.normal = desenhaBotao(glifo, legenda, tamanho, corPainelBotoes(), QIcon::Normal, 0, false);
    desenhaDemaisFiguras(f, glifo, legenda, tamanho);
    return f;
}

// Draws only the normal picture now and leaves the other states to a callback, unlike
// MontaFigurasBotao, which draws them all. The button pointer must not be null.
void AplicaGlifoBotao(platform::ui::TImageButton *botao, const QString &nomeGlifo, const QString &legenda,
                      int tamanho)
{
    const QIcon glifo = GlifoRepositorio(nomeGlifo);
    botao->setBitmap(desenhaBotao(glifo, legenda, tamanho, corPainelBotoes(), QIcon::Normal, 0, false));
    // Captures by value because the callback can run after this function has returned. The normal
    // picture in f stays empty, which is fine as aplicaDemaisFiguras doesn't read it.
    botao->setBitmapsOnDemand([glifo, legenda, tamanho](platform::ui::TImageButton &b) {
        FigurasBotao f;
        desenhaDemaisFiguras(f, glifo, legenda, tamanho);
        aplicaDemaisFiguras(b, f);
    });
}

platform::ui::TImageButton *CriaBotaoPainel(QWidget *painel, const QString &nome, const QString &glifo,
                                            const QString &legenda, const QString &dica, bool construido)
{
    auto *botao = new platform::ui::TImageButton(painel);
    botao->setObjectName(nome);
    AplicaGlifoBotao(botao, glifo, legenda);
    botao->setAccessibleName(dica);
    // A button with construido false is disabled and its tooltip says so, while the accessible
    // name still carries the real hint.
    botao->setToolTip(construido ? dica : kTextoNaoDisponivel);
    botao->setEnabled(construido);
    return botao;
}

} // namespace tavil::shared
