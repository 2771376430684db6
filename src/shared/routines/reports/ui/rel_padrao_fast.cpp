/*
 * Runs a report form from opening to output. The constructor builds the controls and the base
 * report; the first showing or click runs FormCreate once, and each showing runs FormShow, lets
 * the derived form arrange its filters and then grows the window around them. A click on
 * "Visualizar" validates, loads the data, configures the report and sends it to the preview or a
 * file, and the use is recorded only when something was produced. The steps are virtual and share
 * frxReportPrincipal, so their order matters to derived forms.
 */
#include "shared/routines/reports/ui/rel_padrao_fast.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "platform/ui/colors.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_functions.h"
#include "shared/routines/system/desktop_probes.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/key_preview.h"

namespace tavil::shared {

namespace {

// The picture's frame fills its panel and the picture the frame's inside, whatever height a report gives
// the panel: never cut at the panel's edge.
class FiguraNoPainel : public QObject
{
public:
    // The panel is the parent and deletes this object, so the form creates it without keeping a
    // pointer.
    FiguraNoPainel(QWidget *painel, QWidget *moldura, QWidget *figura)
        : QObject(painel), m_moldura(moldura), m_figura(figura)
    {
        painel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const QRect r = static_cast<QWidget *>(watched)->rect();
            m_moldura->setGeometry(r);
            // One pixel is left on each side for the frame's border: a panel of 130 × 238 gives a
            // picture of 128 × 236 at (1, 1), the same as the constructor sets.
            m_figura->setGeometry(r.adjusted(1, 1, -1, -1));
        }
        // The event is passed on, not consumed, so the panel still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_moldura;
    QWidget *m_figura;
};

} // namespace

using platform::report::ExportHtml;
using platform::report::ExportOds;
using platform::report::ExportPdf;
using platform::report::ExportXlsx;

TformRelPadraoFast::TformRelPadraoFast(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(&ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("formRelPadraoFast"));
    setWindowTitle(QStringLiteral("Relatório Padrão Fast"));
    PreparaFormularioPadrao(this);
    setFixedSize(424, 325);
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return FormKeyPress(e); });

    PanelFigura = new QFrame(this);
    PanelFigura->setObjectName(QStringLiteral("PanelFigura"));
    PanelFigura->setGeometry(4, 8, 130, 238);
    PanelFigura->setAutoFillBackground(true);
    QPalette branco = PanelFigura->palette();
    branco.setColor(QPalette::Window, Qt::white);
    PanelFigura->setPalette(branco);
    Shape2 = new QFrame(PanelFigura);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(0, 0, 130, 238);
    Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid %1; }")
                              .arg(platform::ui::colorFromTColor(15132390).name()));
    ImageFigura = new QLabel(PanelFigura);
    ImageFigura->setObjectName(QStringLiteral("ImageFigura"));
    ImageFigura->setGeometry(1, 1, 128, 236);
    ImageFigura->setAlignment(Qt::AlignCenter);
    new FiguraNoPainel(PanelFigura, Shape2, ImageFigura);

    GroupBoxPrincipal1 = new QGroupBox(this);
    GroupBoxPrincipal1->setObjectName(QStringLiteral("GroupBoxPrincipal1"));
    GroupBoxPrincipal1->setGeometry(140, 4, 278, 238);

    cbTipoVisualizacao = new QComboBox(this);
    cbTipoVisualizacao->setObjectName(QStringLiteral("cbTipoVisualizacao"));
    cbTipoVisualizacao->setGeometry(140, 252, 278, 24);
    cbTipoVisualizacao->addItems(TextosTipoVisualizacao());
    cbTipoVisualizacao->setCurrentIndex(tvNormal);

    chkDesignReport = new QCheckBox(QStringLiteral("Design Report"), this);
    chkDesignReport->setObjectName(QStringLiteral("chkDesignReport"));
    chkDesignReport->setGeometry(8, 292, 120, 20);
    chkDesignReport->setVisible(false);

    btnInfo = new QPushButton(this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnInfo->setGeometry(282, 288, 25, 25);
    // Buttons in a QDialog are auto-default unless told otherwise; with this off, Enter typed in a
    // filter does not press the button.
    btnInfo->setAutoDefault(false);
    btnInfo->setVisible(false);

    btnVisualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setGeometry(313, 285, 105, 31);
    btnVisualizar->setAutoDefault(false);

    // Built here so that the base page and bands exist when a derived constructor, which runs
    // after this one, adds its own. The company query is only prepared with its text;
    // CarregaConsultas opens it.
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    CriaRelatorioPadrao(*frxReportPrincipal);
    SQLEmitente = std::make_unique<platform::db::Query>(*m_conexao, SqlEmitente());
    OpcoesRelatorio = OpcoesRelatorioPrograma();

    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnInfo, &QPushButton::clicked, this, [this] { btnInfoClick(); });
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
TformRelPadraoFast::~TformRelPadraoFast() = default;

// FormCreate is not called in the constructor: a virtual call there would not reach the derived
// override, and the derived form would not have set its object name yet. Both the showing and the
// click come through here, whichever happens first.
void TformRelPadraoFast::garanteCriacao()
{
    if (m_criado)
        return;
    // Set before the call, so that anything in FormCreate that leads back here does not run it
    // twice.
    m_criado = true;
    FormCreate();
}

void TformRelPadraoFast::FormCreate()
{
    // A number the derived form has already set is kept.
    if (Recurso == 0)
        Recurso = RecursoRelatorio(objectName());
}

void TformRelPadraoFast::showEvent(QShowEvent *event)
{
    garanteCriacao();
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; they
    // must not reset the filters the user has filled in.
    if (!event->spontaneous()) {
        m_teclas->ativa(true);
        m_emFormShow = true;
        // The guard clears the flag even when FormShow throws; otherwise later date changes by the
        // user would be taken as the form's own.
        const auto fim = qScopeGuard([this] { m_emFormShow = false; });
        FormShow();
        // Filters are moved first and measured afterwards, so the box is fitted to their final
        // places.
        AcomodaFiltros();
        CresceAosFiltros();
    }
}

void TformRelPadraoFast::CresceAosFiltros()
{
    // the filters' box holds every field a report shows in it, with the margin of its left edge
    QRect campos;
    // Only direct children count, and hidden ones are left out, so a filter that a report hides
    // takes no room.
    for (QObject *o : GroupBoxPrincipal1->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && w->isVisibleTo(GroupBoxPrincipal1))
            campos |= w->geometry();
    if (campos.isNull())
        return;
    // QRect's right and bottom are the last pixel inside, hence the + 1. Fields from x 10, 258
    // wide, end at 267 and need 267 + 1 + 10 = 278, the box's initial width. A field at y 240, 24
    // high, needs 263 + 1 + 6 = 270, so the box of 238 grows by 32. The box is never made smaller.
    const int margem = std::max(4, campos.left());
    const int largura = std::max(GroupBoxPrincipal1->width(), campos.right() + 1 + margem);
    const int altura = std::max(GroupBoxPrincipal1->height(), campos.bottom() + 1 + 6);
    if (largura != GroupBoxPrincipal1->width() || altura != GroupBoxPrincipal1->height())
        CresceCaixaFiltros(largura, altura);
}

void TformRelPadraoFast::CresceCaixaFiltros(int largura, int altura)
{
    QGroupBox *caixa = GroupBoxPrincipal1;
    const int dx = largura - caixa->width();
    const int dy = altura - caixa->height();
    caixa->resize(largura, altura);
    for (QWidget *w : QList<QWidget *>{cbTipoVisualizacao, btnInfo, btnVisualizar, chkDesignReport}) {
        // Everything under the box goes down by dy. The two buttons also keep their distance to
        // the right edge, the output choice is widened instead of moved sideways, and the check
        // box stays at the left.
        const bool direita = w != chkDesignReport;
        w->move(w->x() + (direita && w != cbTipoVisualizacao ? dx : 0), w->y() + dy);
    }
    cbTipoVisualizacao->resize(cbTipoVisualizacao->width() + dx, cbTipoVisualizacao->height());
    // Resizing the panel also resizes the frame and picture, through FiguraNoPainel.
    PanelFigura->resize(PanelFigura->width(), PanelFigura->height() + dy);
    // The window has a fixed size, so the new size has to be fixed again.
    setFixedSize(width() + dx, height() + dy);
}

void TformRelPadraoFast::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        m_teclas->ativa(false);
    QDialog::hideEvent(event);
}

// Runs at each showing, so the output choice returns to the configured default even if the user
// had picked another one before.
void TformRelPadraoFast::FormShow()
{
    chkDesignReport->setVisible(false);
    CopiaGlifos(
        {{btnVisualizar, QStringLiteral("BitBtnVisualizar")}, {btnInfo, QStringLiteral("BitBtnInformacao")}});
    cbTipoVisualizacao->clear();
    cbTipoVisualizacao->addItems(TextosTipoVisualizacao());
    const int padrao = VisualizacaoPadraoRelatorio(*m_conexao);
    // A parameter outside the list, such as 7 with four entries, selects nothing;
    // VisualizaRelatorio then produces nothing until the user chooses.
    cbTipoVisualizacao->setCurrentIndex(padrao >= 0 && padrao < cbTipoVisualizacao->count() ? padrao : -1);
}

bool TformRelPadraoFast::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void TformRelPadraoFast::ConfiguraRelatorio()
{
    ConfiguraRelatorioPadrao(*frxReportPrincipal, OpcoesRelatorio);
}

void TformRelPadraoFast::Validacoes() {}

void TformRelPadraoFast::CarregaConsultas()
{
    // Closing first makes each click run the query again instead of going on with the rows of the
    // previous one.
    SQLEmitente->close();
    SQLEmitente->open();
    // A new adapter each time: it reads the query's rows once.
    frxReportPrincipal->setDataSet(QString::fromLatin1(NomeDataSetEmitente),
                                   std::make_shared<platform::report::QueryReportData>(*SQLEmitente));
}

int TformRelPadraoFast::ExportacoesPrevisualizacao()
{
    int exportacoes = ExportPdf | ExportHtml;
    if (ExcelInstalado())
        exportacoes |= ExportXlsx;
    if (CalcInstalado())
        exportacoes |= ExportOds;
    return exportacoes;
}

bool TformRelPadraoFast::exportaArquivo(int tipo)
{
    // Declared outside the block so that Ampulheta covers only the export and is gone before the
    // file is opened.
    QString arquivo;
    {
        Ampulheta ampulheta;
        arquivo = ExportaRelatorioArquivo(*frxReportPrincipal, tipo);
    }
    // No path means that no file was written; false keeps the use from being recorded.
    if (arquivo.isEmpty())
        return false;
    AbreArquivo(arquivo);
    return true;
}

bool TformRelPadraoFast::VisualizaRelatorio()
{
    // The index is used directly as a TTipoVisualizacao, so the texts in the choice box must keep
    // the order of that enum.
    switch (cbTipoVisualizacao->currentIndex()) {
    case tvNormal:
        return platform::report::showReportPreview(*frxReportPrincipal, ExportacoesPrevisualizacao(), this);
    case tvHTML:
        return exportaArquivo(tvHTML);
    case tvExcel:
        // Tested before the export, so no file is written that the desktop has no application for.
        // HTML needs no such test.
        if (!ExcelInstalado()) {
            MostraMensagem(
                QStringLiteral("Excel não foi encontrado no computador. Exportação só é possível com o "
                               "Microsoft Excel instalado."),
                MessageKind::Information);
            throw platform::dataset::Abort();
        }
        return exportaArquivo(tvExcel);
    case tvCalc:
        if (!CalcInstalado()) {
            MostraMensagem(
                QStringLiteral("Calc não foi encontrado no computador. Exportação só é possível com o "
                               "OpenOffice Calc instalado."),
                MessageKind::Information);
            throw platform::dataset::Abort();
        }
        return exportaArquivo(tvCalc);
    // Reached with index -1, when nothing is selected.
    default:
        return false;
    }
}

void TformRelPadraoFast::btnVisualizarClick()
{
    // Recurso has to be settled before it is recorded below, even if the form was never shown.
    garanteCriacao();
    try {
        // Validation comes first so that a refused filter costs no query, and configuration comes
        // before the output because the engine prepares the report from those texts and variables.
        Validacoes();
        CarregaConsultas();
        ConfiguraRelatorio();
        if (!VisualizaRelatorio())
            return;
    } catch (const platform::dataset::Abort &) {
        // Only Abort is caught, since its message has already been shown; it ends the click
        // without recording a use.
        return;
    }
    RegistraUsoRecurso(ModuloRelatorios, Recurso, 1);
}

void TformRelPadraoFast::btnInfoClick()
{
    MostraMensagem(
        QStringLiteral("Este relatório é gerado com base nos dados filtrados em tela. A visualização do "
                       "relatório poderá levar um tempo maior caso não houverem filtros."),
        MessageKind::Information);
}

} // namespace tavil::shared
