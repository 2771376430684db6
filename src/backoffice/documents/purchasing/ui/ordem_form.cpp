/*
 * Runs the purchase order window: the header fields, a grid of order lines, the totals, and the
 * actions that save, print or send the order. FormShow fills m_ordem and m_itens from a saved
 * order, a copy, lines handed over beforehand or fresh defaults, and then fills the widgets from
 * them. Line changes go through the item dialog into m_itens, after which mostraItens redraws the
 * grid and CalculaTotais the sums. Header edits stay in the widgets until Grava checks them,
 * copies them into m_ordem and writes the order. Printing and sending both start with Grava,
 * because they work from the number of the saved order.
 */
#include "backoffice/documents/purchasing/ui/ordem_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchasing/ordem_saida.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/ordem_edicao_form.h"
#include "platform/core/format.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::purchasing {

namespace {

// Reads an amount field and gives a default Currency when LeValor rejects the text, so an empty or
// half-typed field can still go into the totals without a separate check by the caller.
Currency valorCampo(const QLineEdit *campo)
{
    Currency v;
    return LeValor(campo->text(), &v) ? v : Currency();
}

} // namespace

// Sets the three replaceable calls, ExecutaDialogoItem, MostraRelatorio and Agora, before anything
// can use them. The item dialog, the preview and the clock are reached through these members, so a
// caller can swap them after construction, for example to answer the item dialog without showing
// it. Agora must be in place before FormShow, which takes the date and time of a new order from
// it.
TFormCompra_Ordem::TFormCompra_Ordem(platform::db::Connection &conexao, int idFuncionario, QWidget *parent)
    : TFPadraoFormGeral(parent, &conexao), m_conexao(conexao), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FormCompra_Ordem"));
    setTitleCaption(QStringLiteral("Ordem de Compra"));
    ExecutaDialogoItem = [](TFormCompra_Ordem_Edicao &d) { return d.exec(); };
    MostraRelatorio = PreVisualizacao(this);
    Agora = RelogioServidor(m_conexao);
    montaTela();
}

// Builds the widgets first and connects signals last, so that no handler runs against a widget
// that has not been created yet. Data is not loaded here; that is left to FormShow.
void TFormCompra_Ordem::montaTela()
{
    auto *v = new QVBoxLayout(Conteudo());
    auto *cab = new QGroupBox(Conteudo());
    auto *g = new QGridLayout(cab);
    edtOrdem = CriaCampo(cab, "edtOrdem");
    edtOrdem->setReadOnly(true);
    edtData = CriaCampo(cab, "edtData");
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtHora = CriaCampo(cab, "edtHora");
    edtHora->setInputMask(QStringLiteral("99:99;_"));
    dblFornecedor = new QComboBox(cab);
    dblFornecedor->setObjectName(QStringLiteral("dblFornecedor"));
    edtLimite = CriaCampo(cab, "edtLimite", true);
    edtLimite->setReadOnly(true);
    dblComprador = new QComboBox(cab);
    dblComprador->setObjectName(QStringLiteral("dblComprador"));
    dblParcela = new QComboBox(cab);
    dblParcela->setObjectName(QStringLiteral("dblParcela"));
    dblStatus = new QComboBox(cab);
    dblStatus->setObjectName(QStringLiteral("dblStatus"));
    edtFrete = CriaCampo(cab, "edtFrete", true, 14);
    edtDescontoTotal = CriaCampo(cab, "edtDescontoTotal", true, 14);
    edtPrazo = CriaCampo(cab, "edtPrazo", true, 4);
    dtpEntrega = new QDateEdit(cab);
    dtpEntrega->setObjectName(QStringLiteral("dtpEntrega"));
    dtpEntrega->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpEntrega->setCalendarPopup(true);
    memoObs = new QPlainTextEdit(cab);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    memoObs->setMaximumHeight(56);
    // Tab leaves the memo instead of typing a tab character, which keeps keyboard movement through
    // the header working.
    memoObs->setTabChangesFocus(true);
    const auto rotulo = [cab](const QString &t) { return new QLabel(t, cab); };
    g->addWidget(rotulo(QStringLiteral("Ordem")), 0, 0);
    g->addWidget(rotulo(QStringLiteral("Data")), 0, 1);
    g->addWidget(rotulo(QStringLiteral("Hora")), 0, 2);
    g->addWidget(rotulo(QStringLiteral("Fornecedor")), 0, 3);
    g->addWidget(rotulo(QStringLiteral("Limite")), 0, 4);
    g->addWidget(edtOrdem, 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(edtHora, 1, 2);
    g->addWidget(dblFornecedor, 1, 3);
    g->addWidget(edtLimite, 1, 4);
    g->addWidget(rotulo(QStringLiteral(" Comprador:(Funcionário)")), 2, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Forma de pagamento")), 2, 2, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Status")), 2, 4);
    g->addWidget(dblComprador, 3, 0, 1, 2);
    g->addWidget(dblParcela, 3, 2, 1, 2);
    g->addWidget(dblStatus, 3, 4);
    g->addWidget(rotulo(QStringLiteral("Frete (R$)")), 4, 0);
    g->addWidget(rotulo(QStringLiteral("- Desconto Total (R$)")), 4, 1);
    g->addWidget(rotulo(QStringLiteral("Prazo de entrega (Dias)")), 4, 2);
    g->addWidget(rotulo(QStringLiteral("Data entrega")), 4, 3);
    g->addWidget(edtFrete, 5, 0);
    g->addWidget(edtDescontoTotal, 5, 1);
    g->addWidget(edtPrazo, 5, 2);
    g->addWidget(dtpEntrega, 5, 3);
    g->addWidget(rotulo(QStringLiteral("Observações")), 6, 0);
    g->addWidget(memoObs, 7, 0, 1, 5);
    g->setColumnStretch(3, 1);
    v->addWidget(cab);

    gridItens = CriaGrade(Conteudo(), "gridItens",
                          {QStringLiteral("Identificador"), QStringLiteral("Descrição"),
                           QStringLiteral("Med"), QStringLiteral("Quantidade"),
                           QStringLiteral("Valor Unitário"), QStringLiteral("Valor Total")});
    // The last column gives up its stretch so that the description, column 1, takes the spare
    // width.
    gridItens->horizontalHeader()->setStretchLastSection(false);
    gridItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    gridItens->installEventFilter(this);
    auto *linhaGrade = new QHBoxLayout;
    linhaGrade->addWidget(gridItens, 1);
    auto *botoesItens = new QVBoxLayout;
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, Conteudo());
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnIncluir = botao("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = botao("btnExcluir", QStringLiteral("Excluir"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        botoesItens->addWidget(b);
    botoesItens->addStretch();
    linhaGrade->addLayout(botoesItens);
    v->addLayout(linhaGrade, 1);

    auto *totais = new QHBoxLayout;
    edtProdutos = CriaCampo(Conteudo(), "edtProdutos", true);
    edtDescontoItens = CriaCampo(Conteudo(), "edtDescontoItens", true);
    edtTotal = CriaCampo(Conteudo(), "edtTotal", true);
    btnEmail = botao("btnEmail", QStringLiteral("E-mail"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    btnWhatsApp = botao("btnWhatsApp", QStringLiteral("WhatsApp"));
    for (QPushButton *b : {btnEmail, btnImprimir, btnWhatsApp})
        totais->addWidget(b);
    totais->addStretch();
    for (auto [texto, campo] : {std::pair{QStringLiteral("Produtos (R$)"), edtProdutos},
                                {QStringLiteral("- Desconto Itens (R$)"), edtDescontoItens},
                                {QStringLiteral("Total (R$)"), edtTotal}}) {
        campo->setReadOnly(true);
        // The totals are results, so besides being read-only they are skipped by Tab and by mouse
        // clicks.
        campo->setFocusPolicy(Qt::NoFocus);
        totais->addWidget(new QLabel(texto, Conteudo()));
        totais->addWidget(campo);
    }
    v->addLayout(totais);

    // These fields have their work done when focus leaves them, in eventFilter: the two amounts
    // refresh the totals and the term moves the delivery date.
    for (QLineEdit *e : {edtFrete, edtDescontoTotal, edtPrazo})
        e->installEventFilter(this);
    memoObs->installEventFilter(this);
    connect(btnIncluir, &QPushButton::clicked, this, &TFormCompra_Ordem::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFormCompra_Ordem::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFormCompra_Ordem::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFormCompra_Ordem::btnImprimirClick);
    connect(btnEmail, &QPushButton::clicked, this, &TFormCompra_Ordem::btnEmailClick);
    connect(btnWhatsApp, &QPushButton::clicked, this, &TFormCompra_Ordem::btnWhatsAppClick);
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    // Moving to another row re-evaluates the buttons, as they depend on there being a current
    // line.
    connect(gridItens, &QTableWidget::currentCellChanged, this, [this] { habilita(); });
    connect(dblFornecedor, &QComboBox::currentIndexChanged, this, [this] { fornecedorMudou(); });
    connect(dtpEntrega, &QDateEdit::userDateChanged, this, [this] { dataEntregaMudou(); });
    resize(1000, 680);
}

// Must be called before FormShow, which is where the values are used. The lines are copied, so the
// caller's vector may go away afterwards. They take effect only for a new order and a supplier id
// above zero; with an id of 0 the lines are ignored.
void TFormCompra_Ordem::DefineOrdemAnalise(int idFornecedor, const std::vector<TItemOrdem> &linhas)
{
    m_fornecedorAnalise = idFornecedor;
    m_linhasAnalise = linhas;
}

// Loads the lists before the order, because a saved id can be selected only once its combo has
// entries. The order data is settled first, in layers: saved or default values, then the copy,
// then the handed-over lines. The widgets are filled after that from m_ordem and m_itens, so a
// later layer wins over an earlier one.
void TFormCompra_Ordem::FormShow()
{
    TFPadraoFormGeral::FormShow();
    m_fornecedores = FornecedoresAtivos(m_conexao);
    dblFornecedor->clear();
    for (const TFornecedorAtivo &f : m_fornecedores)
        dblFornecedor->addItem(f.nome, f.id);
    // Adding the first entry makes a combo select it, so the selection is cleared; otherwise a new
    // order would open with the first supplier already chosen.
    dblFornecedor->setCurrentIndex(-1);
    PreencheCombo(dblParcela, ParcelamentosAtivos(m_conexao));
    PreencheCombo(dblStatus, StatusAtivosOrdem(m_conexao));
    PreencheCombo(dblComprador, FuncionariosAtivos(m_conexao));

    const bool nova = icodigo <= 0;
    if (!nova) {
        if (auto o = CarregaOrdem(m_conexao, icodigo))
            m_ordem = *o;
        m_itens = CarregaItensOrdem(m_conexao, icodigo);
    } else {
        const QDateTime agora = Agora();
        m_ordem = TOrdemCompra();
        m_ordem.dtOrdem = agora.date();
        // Keeps hours and minutes only, matching the HH:mm field: 14:37:52 becomes 14:37:00.
        m_ordem.hrOrdem = QTime(agora.time().hour(), agora.time().minute());
        m_ordem.status = kStatusNovaOrdem;
        m_ordem.idFuncionario = m_idFuncionario;
        m_itens.clear();
    }
    // A copy brings the supplier, note, freight, payment terms, delivery term and lines. Date,
    // time, status, buyer and total discount keep the values of a new order. When icodigo is above
    // zero iOrdem_Clonar has no effect.
    if (nova && iOrdem_Clonar > 0) {
        const TCopiaOrdem copia = CarregaCopiaOrdem(m_conexao, iOrdem_Clonar);
        m_ordem.idFornecedor = copia.idFornecedor;
        m_ordem.obsComprador = copia.obsComprador;
        m_ordem.vlrFrete = copia.vlrFrete;
        m_ordem.idParcela = copia.idParcela;
        m_ordem.prazoEntrega = copia.prazoEntrega;
        m_itens = copia.itens;
    }
    // Comes after the copy, so if both are given the supplier and lines from DefineOrdemAnalise
    // replace the copied ones, while the copied freight, terms and note remain. The supplier is
    // then locked, since the lines were given for that supplier.
    if (nova && m_fornecedorAnalise > 0) {
        m_ordem.idFornecedor = m_fornecedorAnalise;
        m_itens = m_linhasAnalise;
        dblFornecedor->setEnabled(false);
    }
    edtOrdem->setText(nova ? QString() : QString::number(m_ordem.id));
    edtData->setText(m_ordem.dtOrdem.toString(QStringLiteral("dd/MM/yyyy")));
    edtHora->setText(m_ordem.hrOrdem.toString(QStringLiteral("HH:mm")));
    EscolheNoCombo(dblFornecedor, m_ordem.idFornecedor);
    // Called directly because the combo sends no signal when its index does not change, and the
    // credit limit has to be filled in that case too.
    fornecedorMudou();
    EscolheNoCombo(dblComprador, m_ordem.idFuncionario);
    EscolheNoCombo(dblParcela, m_ordem.idParcela);
    EscolheNoCombo(dblStatus, m_ordem.status);
    edtFrete->setText(TextoValor(m_ordem.vlrFrete));
    edtDescontoTotal->setText(TextoValor(m_ordem.descontoTotal));
    edtPrazo->setText(QString::number(m_ordem.prazoEntrega));
    memoObs->setPlainText(m_ordem.obsComprador);
    // The flag keeps dataEntregaMudou from rewriting edtPrazo while the code, not the user, sets
    // the date. The term just loaded would otherwise be replaced by one computed back from the
    // date.
    m_ajustandoData = true;
    dtpEntrega->setDate(DataEntregaInicial(m_ordem.dtOrdem, m_ordem.prazoEntrega, nova, m_ordem.dtOrdem));
    m_ajustandoData = false;
    btnWhatsApp->setVisible(shared::LeParametro(m_conexao, QStringLiteral("MESSENGER_UTILIZA")) ==
                            QLatin1String("S"));
    StatusBar1->hide();
    mostraItens(m_itens.empty() ? -1 : 0);
    CalculaTotais();
    dblFornecedor->setFocus();
}

// Looks the limit up in m_fornecedores, the list that also filled the combo, so no query is needed
// on each change. With no supplier selected nothing matches and the default Currency is shown.
void TFormCompra_Ordem::fornecedorMudou()
{
    const int id = IdDoCombo(dblFornecedor);
    Currency limite;
    for (const TFornecedorAtivo &f : m_fornecedores)
        if (f.id == id)
            limite = f.limite;
    edtLimite->setText(TextoValor(limite));
}

// Turns the term in days into a delivery date counted from m_ordem.dtOrdem: an order of 10/03 with
// a term of 5 gives 15/03. An empty, non-numeric, zero or negative term leaves the date as it is.
// The flag stops dataEntregaMudou from answering the change by writing the term back.
void TFormCompra_Ordem::prazoMudou()
{
    bool ok = false;
    const int prazo = edtPrazo->text().trimmed().toInt(&ok);
    if (ok && prazo > 0) {
        m_ajustandoData = true;
        dtpEntrega->setDate(m_ordem.dtOrdem.addDays(prazo));
        m_ajustandoData = false;
    }
}

// The reverse of prazoMudou: a date picked by the user becomes a term in days. Changes made by the
// code arrive with m_ajustandoData set and are ignored, which keeps the two fields from updating
// each other in turn.
void TFormCompra_Ordem::dataEntregaMudou()
{
    if (m_ajustandoData)
        return;
    edtPrazo->setText(QString::number(PrazoDaDataEntrega(m_ordem.dtOrdem, dtpEntrega->date())));
}

// Rebuilds the whole grid from m_itens. The argument is an index into m_itens, not a grid row; -1
// matches no line. Signals are blocked during the rebuild, so currentCellChanged does not run
// habilita on a half-filled grid, and habilita is therefore called by hand at the end.
void TFormCompra_Ordem::mostraItens(int atual)
{
    QSignalBlocker bloqueio(gridItens);
    int linha = 0;
    int linhaAtual = -1;
    gridItens->setRowCount(0);
    for (std::size_t i = 0; i < m_itens.size(); ++i) {
        const TItemOrdem &l = m_itens[i];
        if (!l.visivel())
            continue;
        gridItens->insertRow(linha);
        DefineCelula(gridItens, linha, 0, QString::number(l.idIdentificador), true);
        DefineCelula(gridItens, linha, 1, l.prodServ);
        DefineCelula(gridItens, linha, 2, l.uniMedida);
        DefineCelula(gridItens, linha, 3, platform::FormatFloat(shared::sFormatoQtde, l.qtdItem), true);
        DefineCelula(gridItens, linha, 4, platform::FormatFloat(shared::sFormatoPreco, l.vlrUnit), true);
        DefineCelula(gridItens, linha, 5, platform::FormatFloat(shared::sFormatoPreco, l.vlrTotal), true);
        // Row and index differ as soon as a line is hidden: with three lines and the first one
        // hidden, row 0 shows index 1. Each row therefore carries its own index into m_itens, and
        // that number must be stored again on every rebuild because erasing a line shifts the ones
        // after it.
        gridItens->item(linha, 0)->setData(Qt::UserRole, int(i));
        if (int(i) == atual)
            linhaAtual = linha;
        ++linha;
    }
    DefineLinhaAtual(gridItens, linhaAtual, linha);
    habilita();
}

int TFormCompra_Ordem::indiceAtual() const
{
    return IndiceDaLinha(gridItens);
}

// Saving, printing and sending need a current line just as changing and deleting do, so an order
// with an empty grid cannot be saved from these buttons. btnIncluir is left out, as it is the way
// to get the first line.
void TFormCompra_Ordem::habilita()
{
    const bool temLinha = indiceAtual() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{btngravar, btnWhatsApp, btnImprimir, btnEmail,
                                                       btnAlterar, btnExcluir})
        w->setEnabled(temLinha);
}

// Shows the sums of the visible state, or returns false after a message when the discount is
// excessive. In that case the three total fields keep their previous texts. Grava stops on false;
// the other callers ignore the result and use the call just to refresh the screen.
bool TFormCompra_Ordem::CalculaTotais()
{
    const TTotaisOrdem t = CalculaTotaisOrdem(m_itens, valorCampo(edtFrete), valorCampo(edtDescontoTotal));
    if (t.descontoExcessivo) {
        shared::MostraMensagem(MensagemDescontoExcessivo(), shared::MessageKind::Information);
        // Focus moves only to a field that can take it.
        if (edtDescontoTotal->isEnabled() && edtDescontoTotal->isVisible())
            edtDescontoTotal->setFocus();
        return false;
    }
    edtTotal->setText(shared::FormataMoeda(true, t.total));
    edtDescontoItens->setText(shared::FormataMoeda(true, t.descontoItens));
    edtProdutos->setText(shared::FormataMoeda(true, t.produtos));
    return true;
}

// Copies what was typed into the line but leaves idItem and statusGravacao alone: they tell
// whether the line is already stored, and the caller sets the marker that fits. The line total is
// worked out from quantity and unit price; the discount is kept in its own field and is not passed
// to TotalLinha.
void TFormCompra_Ordem::copiaDoDialogo(TFormCompra_Ordem_Edicao &d, TItemOrdem &linha)
{
    linha.idIdentificador = d.idIdentificador;
    linha.prodServ = d.descricao;
    linha.uniMedida = d.uniMedida;
    linha.referencia = d.referencia;
    linha.observacao = d.memoObservacao->toPlainText().left(300);
    linha.qtdItem = d.Quantidade();
    linha.vlrUnit = d.ValorUnitario();
    linha.vlrDesconto = d.ValorDesconto();
    linha.vlrTotal = TotalLinha(linha.qtdItem, linha.vlrUnit);
}

// Keeps opening a fresh dialog after each accepted line, so several products can be typed in a
// row; cancelling ends the loop. The dialog receives the current m_itens every time, which lets
// its duplicate check see the line added a moment before.
void TFormCompra_Ordem::btnIncluirClick()
{
    for (;;) {
        TFormCompra_Ordem_Edicao dialogo(m_conexao, m_idFuncionario, this);
        dialogo.cdsItensClone = m_itens;
        if (ExecutaDialogoItem(dialogo) == QDialog::Accepted) {
            TItemOrdem linha;
            copiaDoDialogo(dialogo, linha);
            linha.statusGravacao = kLinhaNova;
            m_itens.push_back(linha);
            mostraItens(int(m_itens.size()) - 1);
            CalculaTotais();
            continue;
        }
        // iItem_Agrupar holds a product id, not a position. The first visible line with that
        // product is made current before btnAlterarClick is called, because that method works on
        // whichever line is current in the grid.
        if (dialogo.iItem_Agrupar >= 1) {
            for (std::size_t i = 0; i < m_itens.size(); ++i)
                if (m_itens[i].visivel() && m_itens[i].idIdentificador == dialogo.iItem_Agrupar) {
                    mostraItens(int(i));
                    btnAlterarClick();
                    break;
                }
        } else {
            dblStatus->setFocus();
        }
        return;
    }
}

void TFormCompra_Ordem::btnAlterarClick()
{
    const int indice = indiceAtual();
    if (indice < 0)
        return;
    TFormCompra_Ordem_Edicao dialogo(m_conexao, m_idFuncionario, this);
    dialogo.cdsItensClone = m_itens;
    // A reference into the vector, valid as long as m_itens neither grows nor shrinks before the
    // last use below. The dialog has its own copy of the lines, and the line itself is changed
    // only after OK.
    TItemOrdem &linha = m_itens[std::size_t(indice)];
    dialogo.CarregaLinha(linha);
    if (ExecutaDialogoItem(dialogo) != QDialog::Accepted)
        return;
    copiaDoDialogo(dialogo, linha);
    // The new marker is derived from the old one, so the earlier state of the line is taken into
    // account rather than overwritten blindly.
    linha.statusGravacao = MarcadorAlterado(linha.statusGravacao);
    mostraItens(indice);
    CalculaTotais();
}

void TFormCompra_Ordem::btnExcluirClick()
{
    const int indice = indiceAtual();
    if (indice < 0)
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão ?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // A line added in this session is dropped at once. Any other line stays in m_itens with the
    // deletion marker, because GravaOrdem receives the vector and has to learn from it which
    // stored line goes. After an erase the same index points at the following line: removing index
    // 1 of three selects what was index 2.
    TItemOrdem &linha = m_itens[std::size_t(indice)];
    if (linha.idItem <= 0 && linha.statusGravacao == kLinhaNova)
        m_itens.erase(m_itens.begin() + indice); // never written: nothing to delete
    else
        linha.statusGravacao = kLinhaExcluida;
    mostraItens(indice);
    CalculaTotais();
}

// Validates, copies the widgets into m_ordem and saves; true means the order is stored and
// m_ordem.id can be used. Each failed check shows a message or stops quietly and returns false
// with the window still open, so the user can correct the field and try again.
bool TFormCompra_Ordem::Grava()
{
    TFPadraoFormGeral::btngravarClick();
    if (!ConfereNegativo(edtFrete) || !ConfereNegativo(edtDescontoTotal) || !ConfereNegativo(edtPrazo))
        return false;
    if (!CalculaTotais())
        return false;
    // CalculaTotais reports only success, so the sums are computed again here to test the total
    // itself. A total of exactly zero is accepted.
    const TTotaisOrdem t = CalculaTotaisOrdem(m_itens, valorCampo(edtFrete), valorCampo(edtDescontoTotal));
    if (t.total < Currency()) {
        shared::MostraMensagem(
            QStringLiteral("Valor inválido, não é possível gravar ordem de compra com valor "
                           "negativo."),
            shared::MessageKind::Information);
        edtDescontoTotal->setFocus();
        return false;
    }
    // Text that is no real date, such as 31/02/2024, does not replace the date already in m_ordem;
    // the time below follows the same rule.
    const QDate data = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        m_ordem.dtOrdem = data;
    const QTime hora = QTime::fromString(edtHora->text(), QStringLiteral("HH:mm"));
    if (hora.isValid())
        m_ordem.hrOrdem = hora;
    // Compared with the date from Agora, by default the server's, so the workstation's own
    // calendar does not decide. An order dated today passes.
    if (m_ordem.dtOrdem > Agora().date()) {
        shared::MostraMensagem(QStringLiteral("Data maior que a atual."), shared::MessageKind::Information);
        edtData->setFocus();
        return false;
    }
    if (IdDoCombo(dblFornecedor) <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Campo %1 deve ser selecionado.").arg(QStringLiteral("Fornecedor")),
            shared::MessageKind::Information);
        dblFornecedor->setFocus();
        return false;
    }
    m_ordem.idFornecedor = IdDoCombo(dblFornecedor);
    // Without a chosen status the order keeps the one it has, which for a new order is
    // kStatusNovaOrdem.
    m_ordem.status = IdDoCombo(dblStatus) > 0 ? IdDoCombo(dblStatus) : m_ordem.status;
    m_ordem.idFuncionario = IdDoCombo(dblComprador);
    m_ordem.idParcela = IdDoCombo(dblParcela);
    m_ordem.vlrFrete = valorCampo(edtFrete);
    m_ordem.descontoTotal = valorCampo(edtDescontoTotal);
    m_ordem.prazoEntrega = edtPrazo->text().trimmed().toInt();
    m_ordem.obsComprador = memoObs->toPlainText().left(300);
    QString erro;
    if (!GravaOrdem(m_conexao, m_ordem, m_itens, qint16(m_idFuncionario), shared::VersaoBuildAtual(),
                    &erro)) {
        shared::MostraMensagem(MensagemFalhaGravacao(erro), shared::MessageKind::Warning);
        return false;
    }
    // From here on the window stands for a stored order: with icodigo set, another FormShow would
    // load it instead of starting a new one.
    icodigo = m_ordem.id;
    iUltimoCodigo = m_ordem.id;
    edtOrdem->setText(QString::number(m_ordem.id));
    mostraItens(0);
    return true;
}

void TFormCompra_Ordem::btngravarClick()
{
    if (!Grava())
        return;
    Modal = platform::ui::mrOk;
    done(platform::ui::mrOk);
}

// The report is built from the stored order, hence the save first; if that fails nothing is
// printed and the window stays open. The delivery date is passed from its widget because Grava
// stores the term in days and not that date in m_ordem.
void TFormCompra_Ordem::btnImprimirClick()
{
    if (!Grava())
        return;
    // Declared outside the inner block so that it outlives the wait notice: the notice ends with
    // the block, before the preview opens.
    platform::report::Report relatorio;
    {
        TAguardeRelatorio aguarde;
        MontaRelatorioOrdem(relatorio, m_conexao, m_ordem.id, dtpEntrega->date());
    }
    MostraRelatorio(relatorio);
    Modal = platform::ui::mrOk;
    done(platform::ui::mrOk);
}

void TFormCompra_Ordem::btnEmailClick()
{
    if (!Grava())
        return;
    {
        TAguardeRelatorio aguarde;
        EnviaOrdemPorEmail(m_conexao, m_ordem.id, dtpEntrega->date());
    }
    Modal = platform::ui::mrOk;
    done(platform::ui::mrOk);
}

void TFormCompra_Ordem::btnWhatsAppClick()
{
    if (!Grava())
        return;
    {
        TAguardeRelatorio aguarde;
        EnfileiraOrdemWhatsApp(m_conexao, m_ordem.id, dtpEntrega->date(), m_idFuncionario,
                               QDateTime::currentDateTime());
    }
    Modal = platform::ui::mrOk;
    done(platform::ui::mrOk);
}

// Handles leaving a field and the keyboard shortcuts. Focus events are passed on after the work,
// since the field still needs them to finish losing focus; handled keys return true so that the
// widget does not act on them a second time.
bool TFormCompra_Ordem::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == edtPrazo && ConfereNegativo(edtPrazo))
            prazoMudou();
        if ((objeto == edtFrete || objeto == edtDescontoTotal) &&
            ConfereNegativo(static_cast<QLineEdit *>(objeto)))
            CalculaTotais();
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == gridItens) {
            if (k->key() == Qt::Key_Insert) {
                btnIncluirClick();
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                // Ctrl+Delete is swallowed without deleting anything; plain Delete goes through
                // the confirmation in btnExcluirClick.
                if (!(k->modifiers() & Qt::ControlModifier))
                    btnExcluirClick();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                btnAlterarClick();
                return true;
            }
        }
        if (objeto == edtPrazo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            memoObs->setFocus();
            return true;
        }
        // Enter types a new line as usual, but when the text already ends in one it moves on to
        // the freight field. After "abc", the first Enter adds the line break and the second
        // leaves the memo. The test looks at the end of the text, not at the cursor.
        if (objeto == memoObs && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            memoObs->toPlainText().endsWith(QLatin1Char('\n'))) {
            edtFrete->setFocus();
            return true;
        }
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice::purchasing
