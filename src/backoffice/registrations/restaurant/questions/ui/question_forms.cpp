/*
 * Lists the questions and edits one question with its answers. The list opens the registration
 * dialog with Tag 0 for a new question or Tag 1 plus idPergunta for an existing one, and refreshes
 * itself afterwards. The registration keeps the answers in CDSRespostas, which the two answer
 * dialogs change directly through their pointer to it. Those changes stay in memory until the
 * registration's save passes them to GravaPergunta. The number of answers drives the rest of the
 * form: it limits the minimum and maximum fields and decides whether the question type may still
 * change.
 */
#include "backoffice/registrations/restaurant/questions/ui/question_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/restaurant/questions/answer_order.h"
#include "backoffice/registrations/restaurant/questions/question_registration.h"
#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::dataset::ClientDataSet;
using shared::CaixaMensagem;
using shared::MostraMensagem;

// Reads the setting on each call. Spaces and case don't matter, so " s " turns it on, while an
// empty value or any other text leaves it off.
bool DiagnosticoAtivo()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("DIAGNOSTICO"),
                                            QStringLiteral("EXIBE_COLUNAS_INTERNAS"))
               .trimmed()
               .toUpper() == QLatin1String("S");
}

// Styles one cell while the grid paints. It must not move the current record, so the type is read
// by row position instead of through the cursor.
void DrawCellGrid(ClientDataSet &dados, platform::ui::GridCell &celula, const QString &campo)
{
    // Field names are compared without regard to case, and an empty name matches neither branch,
    // so the cell stays as it came.
    if (campo.compare(QLatin1String("PERGUNTA"), Qt::CaseInsensitive) == 0)
        celula.bold = true;
    else if (campo.compare(QLatin1String("DESCR_TIPO"), Qt::CaseInsensitive) == 0 && !dados.isEmpty() &&
             !celula.selected && celula.recNo > 0) {
        // A data set without a TIPO field gives -1 and the cell keeps its normal background.
        const int tipoIdx =
            dados.findField(QStringLiteral("TIPO")) ? dados.fieldByName(QStringLiteral("TIPO")).index() : -1;
        if (tipoIdx >= 0)
            celula.brush = platform::ui::colorFromTColor(
                CorTipoPergunta(dados.valueAt(celula.recNo - 1, tipoIdx).toInt()));
    }
}

// --- list -------------------------------------------------------------------------------------------------

TFBrowsePerguntas::TFBrowsePerguntas(QWidget *parent) : TFormPadraoBrowse(parent)
{
    setObjectName(QStringLiteral("FBrowsePerguntas"));
    setWindowTitle(QStringLiteral("Perguntas"));
    TitleFontBold = false;
    Redimensionar = false;
    PanelBotoes->hide();
    StatusBarBrowse->hide();
    stabela = Tabela_Pergunta();
    scampocodigo = QStringLiteral("ID_PERGUNTA");
    TabelasFilho_Excluir = {TabelaResp_Obs(), TabelaResp_Adicional(), TabelaResp_Produto()};
    // The SQL and the index are set before open, so the first load already comes in question
    // order.
    QRYCADASTRO->setSql(SQL_Perguntas({}, QString(), QString()));
    CDSCADASTRO.setIndexFieldNames(QStringLiteral("PERGUNTA"));
    CDSCADASTRO.open();
    DBGridPrincipal->setColumns({{QStringLiteral("ID_PERGUNTA"), QStringLiteral("Código"), 50},
                                 {QStringLiteral("DESCR_TIPO"), QStringLiteral("Tipo"), 80},
                                 {QStringLiteral("PERGUNTA"), QStringLiteral("Pergunta"), 200},
                                 {QStringLiteral("OBRIGATORIA"), QStringLiteral("Obrigatória"), 70},
                                 {QStringLiteral("RESP_MIN"), QStringLiteral("Mínimo resp."), 80},
                                 {QStringLiteral("RESP_MAX"), QStringLiteral("Máximo resp."), 80},
                                 {QStringLiteral("ITENS_MIN"), QStringLiteral("Mínimo itens"), 80},
                                 {QStringLiteral("ITENS_MAX"), QStringLiteral("Máximo itens"), 80},
                                 {QStringLiteral("OPCOES_RESP"), QStringLiteral("Opções de resposta"), 300}});
    pnlSelecao = new QWidget(this);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    auto *h = new QHBoxLayout(pnlSelecao);
    h->addStretch();
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), pnlSelecao);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), pnlSelecao);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), pnlSelecao);
    btnVincular = new QPushButton(QStringLiteral("Vincular Pergunta Selecionada"), pnlSelecao);
    for (auto *b : {btnIncluir, btnAlterar, btnExcluir, btnVincular})
        h->addWidget(b);
    h->setContentsMargins(8, 4, 8, 4);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnVincular->setObjectName(QStringLiteral("btnVincular"));
    // The button panel joins the base form's layout if there is one; otherwise it simply remains a
    // child of the window.
    if (auto *lay = centralWidget() ? centralWidget()->layout() : nullptr)
        lay->addWidget(pnlSelecao);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { ImageButtonNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { ImageButtonAlterarClick(); });
    // The empty list is caught here to tell the user, since ValidaExclusao refuses it without a
    // message.
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty()) {
            MostraMensagem(QStringLiteral("Nenhum registro para excluir."), MessageKind::Information);
            return;
        }
        ImageButtonExcluirClick();
    });
    connect(btnVincular, &QPushButton::clicked, this, [this] { btnVincularClick(); });
    resize(1000, 500);
}

// Tela_Selecao has to be set before the window is shown, because the buttons and the title are
// chosen here. In selection mode the only button left is the one that links the question.
void TFBrowsePerguntas::FormShow()
{
    TFormPadraoBrowse::FormShow();
    pnlSelecao->show();
    btnVincular->setVisible(Tela_Selecao);
    for (auto *b : {btnIncluir, btnAlterar, btnExcluir})
        b->setVisible(!Tela_Selecao);
    if (Tela_Selecao)
        setWindowTitle(QStringLiteral("Selecione a Pergunta"));
}

void TFBrowsePerguntas::ImageButtonNovoClick()
{
    {
        // The inner block destroys the dialog, and with it its own data set, before the list is
        // refreshed. The refresh runs whether the dialog was saved or cancelled.
        TFCadPerguntas cadastro(this);
        cadastro.Tag = 0;
        cadastro.exec();
    }
    CDSCADASTRO.refresh();
}

void TFBrowsePerguntas::ImageButtonAlterarClick()
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty()) {
        MostraMensagem(QStringLiteral("Nenhum registro para alterar."), MessageKind::Information);
        return;
    }
    // The id is taken before the dialog opens because the refresh can move the current record;
    // locate then uses it to return to the edited question.
    const int id = int(CDSCADASTRO.fieldByName(QStringLiteral("ID_PERGUNTA")).asInteger());
    {
        TFCadPerguntas cadastro(this);
        cadastro.Tag = 1;
        cadastro.idPergunta = id;
        cadastro.exec();
    }
    CDSCADASTRO.refresh();
    CDSCADASTRO.locate(QStringLiteral("ID_PERGUNTA"), id);
}

// Returning false stops the deletion. An empty list is refused silently, and a question is refused
// when TemLancamentos finds its id in TB_EST_PERGUNTA.
bool TFBrowsePerguntas::ValidaExclusao()
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty())
        return false;
    const QString id = CDSCADASTRO.fieldByName(QStringLiteral("ID_PERGUNTA")).asString();
    return !shared::TemLancamentos(QStringLiteral("TB_EST_PERGUNTA"), QStringLiteral("Estoque - Perguntas"),
                                   QStringLiteral("ID_PERGUNTA"), id, true, QStringLiteral("excluído"));
}

bool TFBrowsePerguntas::btnVincularClick()
{
    if (!CDSCADASTRO.active() || CDSCADASTRO.isEmpty()) {
        MostraMensagem(QStringLiteral("Nenhuma pergunta selecionada."), MessageKind::Information);
        return false;
    }
    // A question without a type has no kind of answer to offer, so it can't be linked and the
    // window stays open.
    if (CDSCADASTRO.fieldByName(QStringLiteral("TIPO")).asInteger() == tpNaoDefinido) {
        MostraMensagem(QStringLiteral("Essa pergunta não tem respostas cadastradas."),
                       MessageKind::Information);
        return false;
    }
    // The flag is raised before closing, so it is already set when the window goes away. The
    // chosen question is the current record of CDSCADASTRO.
    m_selecionou = true;
    close();
    return true;
}

// In selection mode a double click goes through the same checks as the link button, so it can't
// pick a question that the button would refuse.
void TFBrowsePerguntas::DBGridPrincipalDblClick()
{
    if (Tela_Selecao)
        btnVincularClick();
    else
        TFormPadraoBrowse::DBGridPrincipalDblClick();
}

void TFBrowsePerguntas::DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula)
{
    // The base form styles the cell first; DrawCellGrid then adds the bold text or the type colour
    // on top of that result.
    TFormPadraoBrowse::DBGridPrincipalDrawColumnCell(celula);
    const auto *f = DBGridPrincipal->columnField(celula.column);
    DrawCellGrid(CDSCADASTRO, celula, f ? f->fieldName() : QString());
}

// --- registration ---------------------------------------------------------------------------------------

namespace {

// Makes the small colour square shown beside each question type. The frame belongs to the given
// parent.
QFrame *quadrado(int cor, QWidget *pai)
{
    auto *f = new QFrame(pai);
    f->setFixedSize(14, 14);
    // Without this the child frame would not paint its own Window colour and the square would show
    // no fill.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, platform::ui::colorFromTColor(cor));
    f->setPalette(p);
    f->setFrameShape(QFrame::Box);
    return f;
}

} // namespace

// Builds and wires the controls but loads no question. Tag and idPergunta must be set between
// construction and exec, because FormShow reads them.
TFCadPerguntas::TFCadPerguntas(QWidget *parent)
    : TFPadraoFormGeral(parent), m_dsp(shared::ConexaoOuPrincipal(nullptr)),
      m_ds(new platform::dataset::DataSource(this))
{
    setObjectName(QStringLiteral("FCadPerguntas"));
    setWindowTitle(QStringLiteral("Cadastro de Perguntas"));
    // the wheel moves the current answer of the grid, as the arrow keys do
    shared::RodaMouseParaSetasEnquantoAberto(this);
    CDSRespostas.objectName = QStringLiteral("CDSRespostas");
    m_ds->setDataSet(&CDSRespostas);
    auto *raiz = new QHBoxLayout(Conteudo());
    auto *esq = new QVBoxLayout;
    raiz->addLayout(esq, 3);
    esq->addWidget(new QLabel(QStringLiteral("Pergunta"), Conteudo()));
    edtPergunta = new QLineEdit(Conteudo());
    edtPergunta->setObjectName(QStringLiteral("edtPergunta"));
    edtPergunta->setMaxLength(50);
    esq->addWidget(edtPergunta);

    gbTipo = new QGroupBox(QStringLiteral("Tipo de pergunta"), Conteudo());
    auto *ht = new QHBoxLayout(gbTipo);
    // Builds a square and radio button pair and stores both in the members passed by reference, so
    // the three types share one set-up.
    auto tipo = [&](const char *texto, const char *nome, int cor, QRadioButton *&rb, QFrame *&shp) {
        shp = quadrado(cor, gbTipo);
        rb = new QRadioButton(QString::fromUtf8(texto), gbTipo);
        rb->setObjectName(QString::fromLatin1(nome));
        ht->addWidget(shp);
        ht->addWidget(rb);
        // clicked isn't emitted by setChecked, so FormShow can tick a type without loading the
        // answers twice. The focus test also ignores a click raised while the button isn't the
        // focused one.
        connect(rb, &QRadioButton::clicked, this, [this, rb] {
            if (rb->hasFocus())
                TipoClick(rb);
        });
    };
    tipo("Observação", "rbObservacao", kCorObservacao, rbObservacao, shpObservacao);
    tipo("Adicional", "rbAdicional", kCorAdicional, rbAdicional, shpAdicional);
    tipo("Produto", "rbProduto", kCorProduto, rbProduto, shpProduto);
    ht->addStretch();
    esq->addWidget(gbTipo);

    auto *gbResp = new QGroupBox(QStringLiteral("Opções de resposta"), Conteudo());
    auto *vr = new QVBoxLayout(gbResp);
    grdRespostas = new platform::ui::DBGrid(gbResp);
    grdRespostas->setObjectName(QStringLiteral("grdRespostas"));
    grdRespostas->setDataSource(m_ds);
    grdRespostas->setMinimumHeight(6 * 24 + 28);
    vr->addWidget(grdRespostas);
    auto *hb = new QHBoxLayout;
    btnParaCima = new QPushButton(QStringLiteral("Para cima"), gbResp);
    btnParaBaixo = new QPushButton(QStringLiteral("Para baixo"), gbResp);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), gbResp);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), gbResp);
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), gbResp);
    btnParaCima->setObjectName(QStringLiteral("btnParaCima"));
    btnParaBaixo->setObjectName(QStringLiteral("btnParaBaixo"));
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    hb->addWidget(btnParaCima);
    hb->addWidget(btnParaBaixo);
    hb->addStretch();
    hb->addWidget(btnExcluir);
    hb->addWidget(btnAlterar);
    hb->addWidget(btnIncluir);
    vr->addLayout(hb);
    esq->addWidget(gbResp);
    connect(btnParaCima, &QPushButton::clicked, this, [this] { btnParaCimaClick(); });
    connect(btnParaBaixo, &QPushButton::clicked, this, [this] { btnParaBaixoClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });

    auto *gbObr = new QGroupBox(QStringLiteral("Resposta obrigatória"), Conteudo());
    auto *ho = new QHBoxLayout(gbObr);
    rbSim = new QRadioButton(QStringLiteral("Sim"), gbObr);
    rbNao = new QRadioButton(QStringLiteral("Não"), gbObr);
    rbSim->setObjectName(QStringLiteral("rbSim"));
    rbNao->setObjectName(QStringLiteral("rbNao"));
    ho->addWidget(rbSim);
    ho->addWidget(rbNao);
    auto *gbOpc = new QGroupBox(QStringLiteral("Quantidade de opções de resposta"), Conteudo());
    auto *go = new QGridLayout(gbOpc);
    edtRespMin = new QSpinBox(gbOpc);
    edtRespMax = new QSpinBox(gbOpc);
    edtRespMin->setObjectName(QStringLiteral("edtRespMin"));
    edtRespMax->setObjectName(QStringLiteral("edtRespMax"));
    go->addWidget(new QLabel(QStringLiteral("Mínimo"), gbOpc), 0, 0);
    go->addWidget(edtRespMin, 0, 1);
    go->addWidget(new QLabel(QStringLiteral("Máximo"), gbOpc), 0, 2);
    go->addWidget(edtRespMax, 0, 3);
    go->addWidget(new QLabel(QStringLiteral("Informe 0 (zero) para não exigir uma quantidade"), gbOpc), 1, 0,
                  1, 4);
    gbItens = new QGroupBox(QStringLiteral("Quantidade de itens"), Conteudo());
    auto *gi = new QGridLayout(gbItens);
    edtItensMin = new QSpinBox(gbItens);
    edtItensMax = new QSpinBox(gbItens);
    edtItensMin->setObjectName(QStringLiteral("edtItensMin"));
    edtItensMax->setObjectName(QStringLiteral("edtItensMax"));
    // The item quantities have a fixed range. The answer quantities don't, since
    // AjustaLimitesOpcoes derives their maximum from the number of answers.
    for (auto *s : {edtItensMin, edtItensMax})
        s->setRange(0, 9999);
    gi->addWidget(new QLabel(QStringLiteral("Mínimo"), gbItens), 0, 0);
    gi->addWidget(edtItensMin, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Máximo"), gbItens), 0, 2);
    gi->addWidget(edtItensMax, 0, 3);
    auto *dica =
        new QLabel(QStringLiteral("Informe 0 (zero) para não exigir uma quantidade\r\nExemplo: Cento de "
                                  "salgados precisa ter 100 itens"),
                   gbItens);
    gi->addWidget(dica, 1, 0, 1, 4);
    auto *hl = new QHBoxLayout;
    hl->addWidget(gbObr);
    hl->addWidget(gbOpc);
    hl->addWidget(gbItens);
    esq->addLayout(hl);

    auto *dir = new QVBoxLayout;
    dir->addWidget(new QLabel(QStringLiteral("Produtos vinculados"), Conteudo()));
    grdProdutosVinculados = new QTableWidget(0, 1, Conteudo());
    grdProdutosVinculados->setObjectName(QStringLiteral("grdProdutosVinculados"));
    grdProdutosVinculados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutosVinculados->setAlternatingRowColors(true);
    grdProdutosVinculados->horizontalHeader()->setStretchLastSection(true);
    grdProdutosVinculados->setHorizontalHeaderLabels({QStringLiteral("Produto")});
    dir->addWidget(grdProdutosVinculados);
    raiz->addLayout(dir, 1);

    // coupled controls
    connect(rbSim, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado && !m_ajustando && edtRespMin->value() < 1 && edtRespMin->maximum() >= 1)
            edtRespMin->setValue(1);
    });
    // Choosing "Não" clears both minimums, as an optional question can't demand answers or items.
    // Values already at 0 are left alone.
    connect(rbNao, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado || m_ajustando)
            return;
        if (edtRespMin->value() > 0)
            edtRespMin->setValue(0);
        if (edtItensMin->value() > 0)
            edtItensMin->setValue(0);
    });
    // The other direction of the link: a minimum above 0 ticks "Sim" and 0 ticks "Não". The flag
    // is up during the tick so that the radio handlers don't write to the spin boxes in turn;
    // without it, typing 0 here would also clear edtItensMin.
    connect(edtRespMin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (m_ajustando)
            return;
        m_ajustando = true;
        (v > 0 ? rbSim : rbNao)->setChecked(true);
        m_ajustando = false;
    });
    // Demanding items implies demanding an answer. With the answer minimum at 0, an item minimum
    // of 100 sets it to 1, and that change in turn ticks "Sim".
    connect(edtItensMin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (v > 0 && edtRespMin->value() == 0 && edtRespMin->maximum() >= 1)
            edtRespMin->setValue(1);
    });
    resize(980, 520);
}

// The data set is a member and is destroyed before the child widgets, which the Qt base class
// deletes later. Detaching both links first keeps the grid and the data source from reaching a
// data set that is gone.
TFCadPerguntas::~TFCadPerguntas()
{
    grdRespostas->setDataSource(nullptr);
    m_ds->setDataSet(nullptr);
}

// The radio buttons are the only holder of the type; there is no separate field, so ticking one
// changes the result at once. No tick gives tpNaoDefinido.
int TFCadPerguntas::Tipo() const
{
    if (rbObservacao->isChecked())
        return tpObservacao;
    if (rbAdicional->isChecked())
        return tpAdicional;
    if (rbProduto->isChecked())
        return tpProduto;
    return tpNaoDefinido;
}

QString TFCadPerguntas::Pergunta() const
{
    return edtPergunta->text();
}

// Brings the form to a known state and then loads it. The type has to be ticked before the layout,
// the linked products and the answers, because each of them asks Tipo().
void TFCadPerguntas::FormShow()
{
    TFPadraoFormGeral::FormShow();
    for (auto *rb : {rbObservacao, rbAdicional, rbProduto}) {
        // Qt refuses to untick the checked button of an exclusive group, so exclusivity is turned
        // off for the moment of clearing.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    edtItensMin->setValue(0);
    edtItensMax->setValue(0);
    if (Tag == 1) {
        auto &conexao = shared::ConexaoOuPrincipal(nullptr);
        // When the question isn't found, no type is ticked; CarregaRespostas then closes the data
        // set and the answer list stays empty.
        if (const auto p = LePergunta(conexao, idPergunta)) {
            edtPergunta->setText(p->pergunta);
            // A type other than add-on or product, an undefined one included, is shown as an
            // observation.
            const int tipo = p->tipo;
            (tipo == tpAdicional ? rbAdicional
             : tipo == tpProduto ? rbProduto
                                 : rbObservacao)
                ->setChecked(true);
            (p->obrigatoria ? rbSim : rbNao)->setChecked(true);
            // The maximum is widened before the values are set because a spin box cuts what
            // exceeds it: with Qt's default maximum of 99, a stored 150 would become 99.
            // AjustaLimitesOpcoes narrows it again once the answers are loaded.
            edtRespMin->setMaximum(9999);
            edtRespMax->setMaximum(9999);
            // Keeps the stored "Sim" or "Não". For a mandatory question saved with minimum 0,
            // ticking "Sim" has just set the field to 1; putting 0 back without the flag would
            // tick "Não".
            m_ajustando = true;
            edtRespMin->setValue(p->respMin);
            edtRespMax->setValue(p->respMax);
            m_ajustando = false;
            // For an observation the item quantities keep the zeros set above.
            if (tipo == tpAdicional || tipo == tpProduto) {
                edtItensMin->setValue(p->itensMin);
                edtItensMax->setValue(p->itensMax);
            }
            int linha = 0;
            // Tipo() already answers with the type ticked a few lines earlier.
            for (const QString &produto : ProdutosVinculados(conexao, Tipo(), idPergunta)) {
                grdProdutosVinculados->setRowCount(linha + 1);
                grdProdutosVinculados->setItem(linha++, 0, new QTableWidgetItem(produto));
            }
        }
    } else {
        // A new question starts as an optional observation with both answer limits at 0.
        edtPergunta->clear();
        rbObservacao->setChecked(true);
        rbNao->setChecked(true);
        edtRespMin->setValue(0);
        edtRespMax->setValue(0);
    }
    AjustaLayoutTipo();
    CarregaRespostas();
    // CarregaRespostas sets the limits itself except when no type is ticked, where it returns
    // early; this call covers that case.
    AjustaLimitesOpcoes();
    edtPergunta->setFocus();
}

// Swaps the whole answer set for that of the new type. The type group is enabled only while there
// are no answers, so no chosen answer is lost by the reload.
void TFCadPerguntas::TipoClick(QRadioButton *botao)
{
    (void)botao;
    AjustaLayoutTipo();
    CarregaRespostas();
}

// Loads the answers for the ticked type and then updates whatever depends on them: limits, columns
// and price formats.
void TFCadPerguntas::CarregaRespostas()
{
    const int tipo = Tipo();
    if (tipo == tpNaoDefinido) {
        CDSRespostas.close();
        return;
    }
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it. A new question passes 0 as its id.
    const bool temCandidatos = backoffice::CarregaRespostas(shared::ConexaoOuPrincipal(nullptr), m_dsp,
                                                            CDSRespostas, tipo, Tag == 1 ? idPergunta : 0);
    if (!temCandidatos)
        MostraMensagem(MensagemSemCandidatos(tipo), MessageKind::Information);
    // Once true it stays true, even after all answers are removed. It keeps the type locked and
    // makes btngravarClick refuse a question left without answers.
    if (Tag == 1)
        FAbriu_ComResposta = FAbriu_ComResposta || !CDSRespostas.isEmpty();
    AjustaLimitesOpcoes();
    ajustaGrade();
    FormatarCampos(CDSRespostas);
}

// Chooses the columns by type, since add-ons and products keep description and price in fields
// whose names depend on the type. It also refreshes the lock on the type group, so it is called
// again after answers are added.
void TFCadPerguntas::ajustaGrade()
{
    const int tipo = Tipo();
    if (tipo == tpObservacao) {
        QVector<platform::dataset::GridColumn> c{
            {QStringLiteral("RESPOSTA"), QStringLiteral("Resposta"), 420}};
        // The order number is an internal column, shown only with the diagnostic setting on.
        if (DiagnosticoAtivo())
            c.push_back({QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 60});
        grdRespostas->setColumns(c);
    } else {
        grdRespostas->setColumns({{Campo_Descricao(tipo, false, true), Cadastro_Listar(tipo, true), 320},
                                  {QStringLiteral("QTD_MAX"), QStringLiteral("Qtd. Máx."), 70},
                                  {Campo_Valor(tipo, false), QStringLiteral("Preço"), 80},
                                  {QStringLiteral("PRC_PROMOCIONAL"), QStringLiteral("Promocional"), 80}});
    }
    gbTipo->setEnabled(QtdRespostas() == 0 && !FAbriu_ComResposta);
}

// Only add-ons and products have price columns. A field absent from the data set is skipped.
void TFCadPerguntas::FormatarCampos(ClientDataSet &dados)
{
    const int tipo = Tipo();
    if (tipo != tpAdicional && tipo != tpProduto)
        return;
    for (const QString &nome : {Campo_Valor(tipo, false), QStringLiteral("PRC_PROMOCIONAL")})
        if (auto *f = dados.findField(nome))
            f->setDisplayFormat(QStringLiteral(",#0.00"));
}

// Observations are typed and ordered by hand, so they get the move and edit buttons. Add-ons and
// products are picked from a list, so the include button reads "Definir" and the item quantities
// appear. No type at all is laid out like an observation.
void TFCadPerguntas::AjustaLayoutTipo()
{
    const bool obs = Tipo() == tpObservacao || Tipo() == tpNaoDefinido;
    btnParaCima->setVisible(obs);
    btnParaBaixo->setVisible(obs);
    btnAlterar->setVisible(obs);
    btnIncluir->setText(obs ? QStringLiteral("Incluir") : QStringLiteral("Definir"));
    gbItens->setVisible(!obs);
}

// Fits both answer limits to the current number of answers; it has to run after each change in
// that number.
void TFCadPerguntas::AjustaLimitesOpcoes()
{
    const int n = QtdRespostas();
    const TLimiteOpcoes limite = LimiteOpcoes(n);
    // The values may change below, and the flag keeps that from altering the "Sim" or "Não"
    // choice.
    m_ajustando = true;
    for (QSpinBox *s : {edtRespMin, edtRespMax}) {
        // The new value is worked out before setMaximum, which would itself cut the old value and
        // hide it from AplicaLimite. With no answers the maximum is 0, so both fields are held at
        // 0.
        const int v = AplicaLimite(s->value(), limite, n);
        s->setMaximum(n > 0 ? limite.maximo : 0);
        s->setValue(v);
    }
    m_ajustando = false;
    if (CDSRespostas.active())
        gbTipo->setEnabled(n == 0 && !FAbriu_ComResposta);
}

// Shared by saving, including and altering. It reports the first problem it finds, and a text made
// only of spaces counts as empty.
bool TFCadPerguntas::ValidaPergunta()
{
    if (edtPergunta->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe a Pergunta."), MessageKind::Information);
        edtPergunta->setFocus();
        return false;
    }
    if (Tipo() == tpNaoDefinido) {
        MostraMensagem(QStringLiteral("Informe o Tipo de pergunta."), MessageKind::Information);
        edtPergunta->setFocus();
        return false;
    }
    return true;
}

// PodeSubir guards the move, and the last argument gives the direction: true moves up, false moves
// down. Focus returns to the grid so the keyboard can go on from there.
void TFCadPerguntas::btnParaCimaClick()
{
    if (TFuncoes_Ordenar::PodeSubir(CDSRespostas))
        TFuncoes_Ordenar::AjustarOrdem_Obs(CDSRespostas, QStringLiteral("ORDEM"), true);
    grdRespostas->setFocus();
}

void TFCadPerguntas::btnParaBaixoClick()
{
    if (TFuncoes_Ordenar::PodeDescer(CDSRespostas))
        TFuncoes_Ordenar::AjustarOrdem_Obs(CDSRespostas, QStringLiteral("ORDEM"), false);
    grdRespostas->setFocus();
}

// An observation is typed in its own dialog; an add-on or product is ticked among all candidates.
// Both change CDSRespostas in place, so limits and columns are refreshed whatever the dialog's
// outcome.
void TFCadPerguntas::btnIncluirClick()
{
    if (!ValidaPergunta())
        return;
    const int tipo = Tipo();
    if (tipo == tpObservacao) {
        TFCadResposta_Obs d(this, this);
        d.Tag = 0;
        d.exec();
    } else {
        // Lifting the filter and walking through the candidates moves the cursor, so the position
        // is kept to be restored afterwards.
        const int posicao = CDSRespostas.recNo();
        // The filter must be off before the empty test. With it on, a question with no ticked
        // answer yet would look as if it had no candidates.
        FiltraMarcados(CDSRespostas, false);
        if (CDSRespostas.isEmpty()) {
            MostraMensagem(MensagemSemCandidatos(tipo), MessageKind::Information);
        } else {
            TFCadResposta_AdicProd d(this, this);
            d.exec();
        }
        // Runs on both paths, also after a cancelled dialog, so that the grid doesn't list
        // unticked candidates.
        FiltraMarcados(CDSRespostas, true);
        // Fewer answers may remain than before: position 5 with 3 left goes to 3, and position 0
        // goes to 1. An empty set is skipped because it has no position to take.
        if (!CDSRespostas.isEmpty())
            CDSRespostas.setRecNo(qBound(1, posicao, CDSRespostas.recordCount()));
    }
    AjustaLimitesOpcoes();
    ajustaGrade();
}

// Edits the current observation in place. The number of answers doesn't change, so the limits need
// no update.
void TFCadPerguntas::btnAlterarClick()
{
    if (!CDSRespostas.active() || CDSRespostas.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há registro para ser alterado."), MessageKind::Information);
        return;
    }
    if (!ValidaPergunta())
        return;
    TFCadResposta_Obs d(this, this);
    d.Tag = 1;
    d.exec();
}

// Asks first, then either deletes the record or just unmarks it, depending on whether the answer
// is already stored.
void TFCadPerguntas::btnExcluirClick()
{
    if (!CDSRespostas.active() || CDSRespostas.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há registro para ser excluído."), MessageKind::Information);
        return;
    }
    if (CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                      QStringLiteral("Remoção da resposta selecionada"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // An id of 0 is what the observation dialog gives an answer not saved yet, so its record can
    // simply go. Other answers are set to "N": the filter hides them, but they stay in the data
    // set handed to GravaPergunta, and an add-on or product can be ticked again.
    if (Tipo() == tpObservacao && CDSRespostas.fieldByName(QStringLiteral("ID_RESP_OBS")).asInteger() <= 0) {
        CDSRespostas.deleteRecord();
    } else {
        CDSRespostas.edit();
        CDSRespostas.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("N"));
        CDSRespostas.post();
    }
    // One answer fewer can lower the maximum and, if it was the last, unlock the type.
    AjustaLimitesOpcoes();
    grdRespostas->setFocus();
}

// Checks the form, writes the question and its answers together through GravaPergunta, and closes
// only on success. Each refusal puts the focus on the control to correct.
void TFCadPerguntas::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // A disabled button means that a save is already running, so a second call ends here.
    if (!btngravar->isEnabled())
        return;
    btngravar->setEnabled(false);
    // Enables the button again on each way out, the early returns and a failed write included.
    struct Reabilita
    {
        QPushButton *b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{btngravar};
    if (!ValidaPergunta())
        return;
    const bool comRespostas = QtdRespostas() > 0;
    const int tipo = Tipo();
    if (comRespostas) {
        QString m = ValidaMinimoMaximo(edtRespMin->value(), edtRespMax->value(), QStringLiteral("opções"));
        if (!m.isEmpty()) {
            MostraMensagem(m, MessageKind::Information);
            edtRespMin->setFocus();
            return;
        }
        m = ValidaMinimoMaximo(edtItensMin->value(), edtItensMax->value(), QStringLiteral("itens"));
        // The item check counts only for add-ons and products. The fields are hidden for an
        // observation, where the user couldn't correct them.
        if (!m.isEmpty() && (tipo == tpAdicional || tipo == tpProduto)) {
            MostraMensagem(m, MessageKind::Information);
            edtItensMin->setFocus();
            return;
        }
    } else if (FAbriu_ComResposta) {
        // A question that had answers when opened can't be saved with none. One that had none may
        // be, after the user confirms below.
        MostraMensagem(QStringLiteral("Inclua ao menos 1 opção de resposta."), MessageKind::Information);
        btnIncluir->setFocus();
        return;
    } else if (CaixaMensagem(
                   QStringLiteral("Essa pergunta ainda não possui respostas e não será exibida na venda do "
                                  "item.\r\nDeseja continuar o cadastro e incluir as respostas depois?"),
                   QStringLiteral("Atenção"),
                   platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        btnIncluir->setFocus();
        return;
    }
    TDadosPergunta d;
    // Id 0 stands for a new question.
    d.idPergunta = Tag == 1 ? idPergunta : 0;
    d.pergunta = edtPergunta->text();
    d.tipo = tipo;
    d.obrigatoria = rbSim->isChecked();
    d.respMin = edtRespMin->value();
    d.respMax = edtRespMax->value();
    d.itensMin = edtItensMin->value();
    d.itensMax = edtItensMax->value();
    try {
        iUltimoCodigo = GravaPergunta(shared::ConexaoOuPrincipal(nullptr), d, CDSRespostas);
    } catch (const std::exception &e) {
        // A database error carries its own message; other exceptions fall back to what(). The
        // dialog stays open with the typed data, so the user can try again.
        const auto *erro = dynamic_cast<const platform::db::DbError *>(&e);
        MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") +
                           (erro ? erro->message() : QString::fromUtf8(e.what())),
                       MessageKind::Error);
        return;
    }
    Modal = platform::ui::mrOk;
    done(Modal);
}

// --- observation answer ---------------------------------------------------------------------------------

TFCadResposta_Obs::TFCadResposta_Obs(TFCadPerguntas *cadastro, QWidget *parent)
    : TFPadraoFormGeral(parent), m_cadastro(cadastro)
{
    setObjectName(QStringLiteral("FCadResposta_Obs"));
    setWindowTitle(QStringLiteral("Resposta - Observação"));
    auto *v = new QVBoxLayout(Conteudo());
    lblPergunta = new QLabel(Conteudo());
    QFont f = lblPergunta->font();
    f.setBold(true);
    lblPergunta->setFont(f);
    v->addWidget(lblPergunta);
    v->addWidget(new QLabel(QStringLiteral("Resposta"), Conteudo()));
    edtResposta = new QLineEdit(Conteudo());
    edtResposta->setObjectName(QStringLiteral("edtResposta"));
    edtResposta->setMaxLength(50);
    v->addWidget(edtResposta);
    v->addWidget(new QLabel(QStringLiteral("Mostrar na tela/impressão como"), Conteudo()));
    edtRespImprimir = new QLineEdit(Conteudo());
    edtRespImprimir->setObjectName(QStringLiteral("edtRespImprimir"));
    edtRespImprimir->setMaxLength(50);
    v->addWidget(edtRespImprimir);
    // Both fields are watched because eventFilter copies the text either on leaving the first or
    // on entering the second.
    edtResposta->installEventFilter(this);
    edtRespImprimir->installEventFilter(this);
    setFixedSize(QSize(420, 200).expandedTo(sizeHint()));
}

// Proposes the answer as the printed text while a new answer is typed: enter "Sem cebola", press
// Tab, and the second field shows the same. A text already there is kept, and an answer being
// altered is left alone.
bool TFCadResposta_Obs::eventFilter(QObject *objeto, QEvent *evento)
{
    if (Tag == 0 &&
        ((objeto == edtResposta && evento->type() == QEvent::FocusOut) ||
         (objeto == edtRespImprimir && evento->type() == QEvent::FocusIn)) &&
        edtRespImprimir->text().isEmpty())
        edtRespImprimir->setText(edtResposta->text());
    // The copy is only a side effect; the focus event still goes on to its normal handling.
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

void TFCadResposta_Obs::FormShow()
{
    TFPadraoFormGeral::FormShow();
    lblPergunta->setText(m_cadastro->Pergunta());
    auto &d = m_cadastro->CDSRespostas;
    // Altering with no current record falls back to blank fields.
    if (Tag == 1 && !d.isEmpty()) {
        edtResposta->setText(d.fieldByName(QStringLiteral("RESPOSTA")).asString());
        edtRespImprimir->setText(d.fieldByName(QStringLiteral("RESP_IMPRIMIR")).asString());
    } else {
        edtResposta->clear();
        edtRespImprimir->clear();
    }
    edtResposta->setFocus();
}

// Both texts are required, and the first blank one gets the focus. The answer goes to the
// registration's data set in memory, not to the database.
void TFCadResposta_Obs::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    for (auto [edit, rotulo] :
         {std::pair{edtResposta, "Resposta"}, std::pair{edtRespImprimir, "Mostrar na tela/impressão como"}}) {
        if (edit->text().trimmed().isEmpty()) {
            MostraMensagem(QStringLiteral("Preencha o campo ") + QString::fromUtf8(rotulo) + QLatin1Char('.'),
                           MessageKind::Information);
            edit->setFocus();
            return;
        }
    }
    auto &d = m_cadastro->CDSRespostas;
    // Counted before append adds the new record: with 4 answers the next one gets order 5.
    const int proxima = d.recordCount() + 1;
    if (Tag == 1) {
        d.edit();
    } else {
        d.append();
        // Id 0 marks the answer as not stored yet; btnExcluirClick relies on it to delete the
        // record outright.
        d.fieldByName(QStringLiteral("ID_RESP_OBS")).setValue(0);
        // Without "S" the filter on marked answers would hide the new one from the grid.
        d.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("S"));
        d.fieldByName(QStringLiteral("ORDEM")).setValue(proxima);
        // The order and its earlier value start out equal, as a new answer hasn't been moved.
        d.fieldByName(QStringLiteral("ORDEM_ANT")).setValue(proxima);
    }
    d.fieldByName(QStringLiteral("RESPOSTA")).setValue(edtResposta->text());
    d.fieldByName(QStringLiteral("RESP_IMPRIMIR")).setValue(edtRespImprimir->text());
    d.post();
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
