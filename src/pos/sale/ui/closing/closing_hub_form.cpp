// The closing hub: its controls, creation and opening, the totals panel and the exchange-rate strip.
#include "pos/sale/ui/closing/closing_hub_form.h"

#include <QCheckBox>
#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "platform/core/format.h"
#include "platform/dataset/field.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/contingency/contingencia.h"
#include "pos/nfce/impostos_produto.h"
#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "pos/sale/closing/closing_payments_model.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/settings/supervisor_rules.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos::fechamento {

namespace {

// The sign is dropped, so -12.5 and 12.5 give the same text; a caption beside the value has to
// tell the direction, as "Desconto ( - )" does.
QString dinheiro(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v < Currency() ? -v : v);
}

// The label is a child of pai, which deletes it with its other children, so callers may keep a
// plain pointer or ignore the result. The rectangle is absolute within pai and no layout moves it
// later.
QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto, const QRect &r, int pontos = 11,
               bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(r);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    l->setAlignment(alinhamento);
    return l;
}

// The style rule selects the frame by its object name, so the border does not spread to widgets
// inside it. moldura() builds the same selector from objectName() when it changes the border,
// which means the name must be set here and stay as it is.
QFrame *criaMoldura(QWidget *pai, const char *nome, const QRect &r)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setGeometry(r);
    f->setFrameShape(QFrame::Box);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid silver; }").arg(QString::fromLatin1(nome)));
    // The frame goes to the bottom of the stacking order, because the lists, edits and grid laid
    // over it are its siblings, not its children. Without this, one created before the frame would
    // be covered by it and lose its clicks.
    f->lower();
    return f;
}

// Money edit with two decimals and right alignment. The edit works with doubles, so amounts typed
// here go back to Currency through valorDoEdit() and amounts shown here come from mostraTotal().
platform::ui::TKvNumEdit *valorEdit(QWidget *pai, const char *nome, const QRect &r)
{
    auto *e = new platform::ui::TKvNumEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setLength(15);
    e->setDecimals(2);
    e->setGeometry(r);
    QFont f = e->font();
    f.setPointSize(18);
    f.setBold(true);
    e->setFont(f);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

// Static, so the last indicator and id outlive one hub and are still there when the next one is
// created in the same process.
QString TFormFechamentoPagamento::UltimoIndicadorIntermediador;
int TFormFechamentoPagamento::UltimoIdIntermediador = 0;

// Builds the form in a fixed order: hooks first, then the payments' callbacks and flags, the
// controls, the settings and last the opening total. The tax calculation calls the aliquota and
// base hooks, and the steps that show, move or filter controls need them created. What depends on
// the form being opened waits for FormShow().
TFormFechamentoPagamento::TFormFechamentoPagamento(TGravacaoVenda &gravacao, TContextoFechamento contexto,
                                                   TGanchosFechamento ganchos, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_gravacao(gravacao), m_ctx(std::move(contexto)),
      m_ganchos(std::move(ganchos)), m_pag(std::make_unique<TPagamentosFechamento>(gravacao))
{
    // Several default hooks capture this connection by reference. They refer to the object that
    // gravacao hands out, not to the local name, so that object must live at least as long as the
    // form.
    platform::db::Connection &conexao = gravacao.Connection();
    // Each hook the caller left empty gets a working default, so the rest of the form calls these
    // hooks without testing them. executaModal is the exception: it stays empty and is tested in
    // executaModal().
    if (!m_ganchos.creditoCliente)
        m_ganchos.creditoCliente = [](int id) { return shared::SaldoCreditoDoCliente(QString::number(id)); };
    if (!m_ganchos.trocoAtivo)
        m_ganchos.trocoAtivo = [] { return troco::TTrocoFacilApi::isActive(); };
    if (!m_ganchos.idContingencia)
        m_ganchos.idContingencia = [&conexao] { return TContingencia::IDContingencia(&conexao); };
    if (!m_ganchos.autoriza)
        m_ganchos.autoriza = [](int codigo, Currency p) { return AutorizacaoSupervisor(codigo, p); };
    // The two tax hooks are replaced as a pair: if one is missing, the one supplied is overwritten
    // too. Both defaults then share a single TImpostosProduto, kept alive by the shared pointer
    // for as long as either hook exists.
    if (!m_ganchos.aliquota || !m_ganchos.base) {
        auto impostos = std::make_shared<nfce::TImpostosProduto>(&conexao, QString(), m_ctx.ufEmitente);
        m_ganchos.aliquota = [impostos](const QString &cti, bool sempre) {
            return impostos->VerificaAliquota(cti, sempre);
        };
        m_ganchos.base = [impostos](const QString &cti) { return impostos->VerificaBaseICMS(cti); };
    }
    // indicador and id go in as the dialog's starting values and come back as the dialog leaves
    // them. The result of the modal run is not consulted, and this default returns true even when
    // the dialog is cancelled.
    if (!m_ganchos.intermediador)
        m_ganchos.intermediador = [this, &conexao](QString &indicador, int &id) {
            shared::TFormNFeIntermediador dialogo(conexao, this);
            dialogo.FInd_Intermed = indicador;
            dialogo.FID_Intermed = id;
            dialogo.executaDialogo = [this](QDialog &d) { return executaModal(d); };
            dialogo.FormShow();
            executaModal(dialogo);
            indicador = dialogo.FInd_Intermed;
            id = dialogo.FID_Intermed;
            return true;
        };
    if (!m_ganchos.depositaTroco)
        m_ganchos.depositaTroco = [this](TFormFechamentoPagamento &) { lbTrocoDepositoClick(); };
    // The dialog gets the part of the context it needs and works on the sale of the hub passed in.
    // DadosEnvio is taken over on acceptance alone, so a cancelled dialog leaves the earlier
    // sending data in place.
    if (!m_ganchos.alteraCliente)
        m_ganchos.alteraCliente = [this](TFormFechamentoPagamento &hub, bool validaImpCFe) {
            TContextoCliente c;
            c.tipoDocumento = m_ctx.tipoDocumento;
            c.arquivoIni = m_ctx.arquivoIni;
            c.ufEmitente = m_ctx.ufEmitente;
            c.bImprimir_NFCe = m_ctx.bImprimir_NFCe;
            c.idFuncionario = m_ctx.idFuncionario;
            TFormFechamentoCliente dialogo(hub.gravacao(), c, this);
            dialogo.bJaInformouCliente = !hub.gravacao().Aberta.cliente.nome.trimmed().isEmpty();
            dialogo.ValidaImpCFe = validaImpCFe;
            dialogo.executaModal = [this](QDialog &d) { return executaModal(d); };
            if (executaModal(dialogo) == QDialog::Accepted)
                DadosEnvio = dialogo.DadosEnvio;
        };
    // The payments object knows nothing of the form's widgets; it comes back through these three
    // callbacks for checks that the form carries out. They capture this, which is sound because
    // the form owns m_pag.
    m_pag->validaCreditoLoja = [this] { return ValidaCreditoLoja(); };
    m_pag->validaPagamentoCashback = [this] { return ValidaPagamentoCashback(); };
    m_pag->validaTrocoSimples = [this] { return ValidaTrocoSimples(); };
    m_pag->bConsignado = m_ctx.bConsignado;
    // Both conditions are needed: the setting alone does not lock a sale that was not imported.
    // FormShow() also uses this flag to make the total read-only.
    m_pag->bBloqueiaImportacao = m_ctx.bBloquear_Alter_Importacao && m_ctx.bImportando_Doc;
    // The parameter is read only when a BIN promotion exists. Any value other than "0" then
    // restricts the payment to cards, and that includes an empty one.
    m_pag->bSomenteCartao =
        m_ctx.FExistePromoBin &&
        shared::LeParametro(conexao, QStringLiteral("SCANNTECH_BIN_APENAS_CARTAO")).trimmed() != QStringLiteral("0");

    // FormCreate
    setObjectName(QStringLiteral("FormFechamentoPagamento"));
    setWindowTitle(QStringLiteral("Finalizando Venda - Pagamentos"));
    resize(926, 430);
    criaControles();
    criaRodape();
    SomaAdiantamentos();
    for (QLabel *l : {lbAdiant, lbValorAdiant}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    // With no advance to show, its row is hidden and the rows below move up by one label height,
    // 24 pixels: the discount row goes from y 186 to 162. The sale row above keeps its place.
    if (FValorAdiantado == Currency()) {
        lbAdiant->hide();
        lbValorAdiant->hide();
        for (QLabel *l :
             {lbDescAcre, lbValorDescAcre, lbDespesas, lbValorDespesas, lbPagamento, lbValorPagamento,
              lbTroco, lbValorTroco, lbDescPromocao, lbValorDescPromocao, lbDescAtacado, lbValorDescAtacado})
            l->move(l->x(), l->y() - lbAdiant->height());
    }
    parametros = TParametrosDesoneracao::Le(conexao);
    // Needs the settings read just above and the two tax hooks filled earlier. The result enters
    // the opening total below, where parametros.subtrai() is passed along with it.
    cVLR_ICMS_Desonerado =
        CalculaICMSDesonerado(gravacao, parametros, m_ctx.ufEmitente, m_ganchos.aliquota, m_ganchos.base);
    bSolicitarTrocoComoCredito =
        shared::LeParametro(conexao, QStringLiteral("SOLICITAR_TROCO_COMO_CREDITO")) == QStringLiteral("S");
    m_compTroca = std::make_unique<TFCompTroca>(conexao, this);
    cbCompTroca->setVisible(m_compTroca->regras().bComp_Troca());
    bitBtnTroca->setVisible(m_compTroca->regras().bComp_Troca() && m_compTroca->regras().bSolicitar_Itens());
    // Called by hand because the check box is connected to toggled, which fires on a change of
    // state and so would not run for the initial one.
    cbCompTrocaClick();
    const Currency subtotal = gravacao.Aberta.cabecalho.subtotal;
    // No payment has been entered yet, so what remains equals the whole total. DefineTotal comes
    // first because the remaining amount is read back from Total().
    m_pag->DefineTotal(TotalAbertura(subtotal, cVLR_ICMS_Desonerado, parametros.subtrai()));
    m_pag->DefineRestante(m_pag->Total());
    cTotalProdutos = subtotal.rounded(2);
    // The sale object comes from outside and may have been through a closing before. The card
    // plan, the control id and the instant-payment instalments are emptied so that nothing from
    // that attempt joins this one.
    gravacao.FParcela_FormaCartao_DAV.clear();
    m_pag->idControle = 0;
    gravacao.Aberta.parcelas.pix.clear();
    // Runs after all controls exist, since findChildren sees only those already created. The
    // window() test leaves out widgets that belong to another window, such as a dialog parented to
    // this form. The two advance labels already have the filter; Qt does not call the same filter
    // twice for one object, it only moves it to the front.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->window() == this)
            w->installEventFilter(this);
    mostraTotal();
}

TFormFechamentoPagamento::~TFormFechamentoPagamento() = default;

// Places everything by hand for a form of 926 by 430 pixels. m_pag must already exist, because the
// grid's model is built on it, and btnOk must come from the base class, because it closes the tab
// order.
void TFormFechamentoPagamento::criaControles()
{
    lbTotalCupom = rotulo(this, "lbTotalCupom", QStringLiteral("Total"), QRect(15, 48, 230, 20), 11, true);
    KvDBTotalCupom = valorEdit(this, "KvDBTotalCupom", QRect(15, 70, 230, 42));
    QPalette vermelho = KvDBTotalCupom->palette(); // the sale's total in large red figures
    vermelho.setColor(QPalette::Text, Qt::red);
    KvDBTotalCupom->setPalette(vermelho);
    lbDescontoF8 = rotulo(this, "lbDescontoF8", QStringLiteral("F8 - Desconto / Despesas"), QRect(15, 113, 230, 18), 9);
    lbDescontoF8->hide();
    // Each row holds the addresses of two label members, so the loop below both creates the labels
    // and stores them in the form. A new row needs one entry here, and it pushes down the rows
    // after it.
    const struct
    {
        QLabel **rotulo, **valor;
        const char *nome, *nomeValor, *texto;
    } linhas[] = {
        {&lbSubtotal, &lbValorSubtotal, "lbSubtotal", "lbValorSubtotal", "Venda ="},
        {&lbAdiant, &lbValorAdiant, "lbAdiant", "lbValorAdiant", "Adiant. ( - ) ( ! )"},
        {&lbDescAcre, &lbValorDescAcre, "lbDescAcre", "lbValorDescAcre", "Desconto ( - )"},
        {&lbDespesas, &lbValorDespesas, "lbDespesas", "lbValorDespesas", "Despesas (+)"},
        {&lbPagamento, &lbValorPagamento, "lbPagamento", "lbValorPagamento", "Pagamento"},
        {&lbTroco, &lbValorTroco, "lbTroco", "lbValorTroco", "Troco"},
        {&lbDescPromocao, &lbValorDescPromocao, "lbDescPromocao", "lbValorDescPromocao",
         "Desconto/preço de promoções R$:"},
        {&lbDescAtacado, &lbValorDescAtacado, "lbDescAtacado", "lbValorDescAtacado",
         "Desconto/preço de atacado R$:"},
    };
    // Rows are 25 pixels apart, except that the change row is larger and takes 32. The tops are
    // therefore 136, 161, 186, 211, 236, 261 for the change and 293 for the first price line.
    int y = 136;
    for (const auto &l : linhas) {
        const bool troco = l.rotulo == &lbTroco;
        *l.rotulo =
            rotulo(this, l.nome, QString::fromUtf8(l.texto), QRect(15, y, 120, 24), troco ? 14 : 11, troco);
        *l.valor = rotulo(this, l.nomeValor, QStringLiteral("0,00"), QRect(135, y, 110, 24), troco ? 14 : 11,
                          true, Qt::AlignRight | Qt::AlignVCenter);
        y += troco ? 32 : 25;
    }
    // the two price lines' captions are long: a smaller caption over two lines, its row a little taller
    int yPreco = lbDescPromocao->y();
    // The first price line keeps its top at 293 and the second goes to 321, one 28-pixel row
    // lower. Inside this loop rotulo is the caption label and hides the helper function of that
    // name.
    for (const auto &[rotulo, valor] :
         {std::pair{lbDescPromocao, lbValorDescPromocao}, {lbDescAtacado, lbValorDescAtacado}}) {
        QFont f = rotulo->font();
        f.setPointSize(8);
        rotulo->setFont(f);
        rotulo->setWordWrap(true);
        rotulo->setGeometry(15, yPreco, 120, 28);
        valor->setGeometry(135, yPreco, 110, 28);
        yPreco += 28;
    }
    // They stay hidden until FormShow() finds a promotion or wholesale discount above zero.
    for (QLabel *l : {lbDescPromocao, lbValorDescPromocao, lbDescAtacado, lbValorDescAtacado})
        l->hide();
    lblCreditoLoja = rotulo(this, "lblCreditoLoja", QString(), QRect(15, 364, 230, 20), 9);
    lblCreditoLoja->hide();
    panelMsgTrocoCred = rotulo(this, "panelMsgTrocoCred",
                               QStringLiteral("O Troco dessa venda será utilizado como crédito para o cliente"),
                               QRect(250, 326, 412, 22), 10, true, Qt::AlignCenter);
    panelMsgTrocoCred->hide();
    // The service fee and cover of imported pre-sales when they are only shown.
    lblGorjetaTitulo = rotulo(this, "lblGorjetaTitulo", QStringLiteral("Gorjeta"), QRect(250, 352, 90, 20), 10, true);
    LblGorjetaValor = rotulo(this, "LblGorjetaValor", QStringLiteral("0,00"), QRect(340, 352, 100, 20), 10, true,
                             Qt::AlignRight | Qt::AlignVCenter);
    lblCouvertTitulo = rotulo(this, "lblCouvertTitulo", QStringLiteral("Couvert"), QRect(460, 352, 90, 20), 10, true);
    lblCouvertValor = rotulo(this, "lblCouvertValor", QStringLiteral("0,00"), QRect(550, 352, 100, 20), 10, true,
                             Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {lblGorjetaTitulo, LblGorjetaValor, lblCouvertTitulo, lblCouvertValor})
        l->hide();

    lblAtalhos = rotulo(this, "lblAtalhos", QStringLiteral("Atalhos"), QRect(253, 48, 90, 20), 10, true);
    lblFmaPag =
        rotulo(this, "lblFmaPag", QStringLiteral("Forma de Pagamento"), QRect(353, 48, 300, 20), 10, true);
    // The frame is two pixels larger than the lists at the left, top and bottom, which leaves room
    // for the two-pixel border that moldura() draws on focus.
    shFormas = criaMoldura(this, "shFormas", QRect(247, 68, 415, 254));
    ListBoxComandos = new QListWidget(this);
    ListBoxComandos->setObjectName(QStringLiteral("ListBoxComandos"));
    ListBoxComandos->setGeometry(249, 70, 100, 250);
    // The shortcut column is display only: it takes no focus and shows no scroll bar, and its
    // position is copied from the list of forms.
    ListBoxComandos->setFocusPolicy(Qt::NoFocus);
    ListBoxComandos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxFormas = new QListWidget(this);
    ListBoxFormas->setObjectName(QStringLiteral("ListBoxFormas"));
    ListBoxFormas->setGeometry(349, 70, 309, 250);
    // Both lists need the same font, and they have the same height, because DoScrollListBox1()
    // copies the raw scroll value. Rows of different heights would no longer line up with their
    // shortcuts.
    for (QListWidget *l : {ListBoxComandos, ListBoxFormas}) {
        QFont f = l->font();
        f.setPointSize(13);
        l->setFont(f);
    }
    // The list's scroll signal keeps each shortcut beside its form.
    connect(ListBoxFormas->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { DoScrollListBox1(); });
    connect(ListBoxFormas, &QListWidget::itemClicked, this, [this] { DoScrollListBox1(); });
    connect(ListBoxFormas, &QListWidget::itemDoubleClicked, this, [this] { ListBoxFormasKeyDown(); });

    lbValor = rotulo(this, "lbValor", QStringLiteral("Valor"), QRect(672, 48, 200, 20), 10, true);
    shValor = criaMoldura(this, "shValor", QRect(670, 68, 247, 46));
    KvDBRestante = valorEdit(this, "KvDBRestante", QRect(672, 70, 200, 42));
    btnAdicionar = new QPushButton(QStringLiteral("+"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setGeometry(875, 70, 40, 42);
    // Without keyboard focus, a click on the button leaves the focus where it was, so no focus-out
    // step of the value edit is set off by it.
    btnAdicionar->setFocusPolicy(Qt::NoFocus);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    lbChequePre =
        rotulo(this, "lbChequePre", QStringLiteral("(F9 - Lançar Cheque-Pré)"), QRect(672, 114, 240, 18), 9);
    lbChequePre->setStyleSheet(QStringLiteral("color: #FF8000;"));
    lbChequePre->hide();
    shPagamentos = criaMoldura(this, "shPagamentos", QRect(670, 134, 247, 188));
    dbgPagamentos = new QTableView(this);
    dbgPagamentos->setObjectName(QStringLiteral("dbgPagamentos"));
    dbgPagamentos->setGeometry(672, 136, 243, 184);
    dbgPagamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgPagamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgPagamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking through its cells, which the tab
    // order set further down relies on.
    dbgPagamentos->setTabKeyNavigation(false);
    dbgPagamentos->verticalHeader()->setVisible(false);
    dbgPagamentos->verticalHeader()->setDefaultSectionSize(dbgPagamentos->fontMetrics().height() + 6);
    dbgPagamentos->horizontalHeader()->setHighlightSections(false);
    Label9 = rotulo(this, "Label9", QStringLiteral("ENTER para adicionar"), QRect(672, 324, 245, 16), 8);
    Label8 =
        rotulo(this, "Label8", QStringLiteral("Pressione DELETE para remover"), QRect(672, 340, 245, 16), 8);
    Label10 =
        rotulo(this, "Label10", QStringLiteral("F2 - Informar/Alterar Cliente"), QRect(672, 356, 245, 16), 8);
    m_modeloPagamentos = new TModeloPagamentosFechamento(*m_pag, this);
    // setModel has to come before the lines below: it gives the view a new selection model, so a
    // signal connected earlier would belong to the old one, and the column widths need the model's
    // columns to exist.
    dbgPagamentos->setModel(m_modeloPagamentos);
    // The form's 160 and 60 pixels cut a four-figure amount with this system's fonts: the value column
    // takes what the description can spare.
    dbgPagamentos->setColumnWidth(0, 140);
    dbgPagamentos->setColumnWidth(1, 90);
    // The grid's row is the payments' current row, the other way round on every change of the rows.
    connect(dbgPagamentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // An invalid index means the grid has no current row, as can happen during a
                // reload. It is ignored so that the payments keep their own current row.
                if (atual.isValid())
                    m_pag->DefineAtual(atual.row());
            });
    m_pag->pagamentosAlterados = [this] { mostraPagamentos(); };
    setTabOrder(KvDBTotalCupom, ListBoxFormas);
    setTabOrder(ListBoxFormas, KvDBRestante);
    setTabOrder(KvDBRestante, dbgPagamentos);
    setTabOrder(dbgPagamentos, btnOk);

    // The exchange-rate strip and the change-to-wallet panel (revealed by the taller form).
    pnlCot = new QFrame(this);
    pnlCot->setObjectName(QStringLiteral("pnlCot"));
    // The strip starts at y 430, exactly where the form's normal height ends, so it is out of
    // sight until the form grows. The wallet panel uses the same place, and so the two are never
    // meant to be shown together.
    pnlCot->setGeometry(0, 430, 926, 40);
    memCot = new QPlainTextEdit(pnlCot);
    memCot->setObjectName(QStringLiteral("memCot"));
    memCot->setReadOnly(true);
    memCot->setFocusPolicy(Qt::NoFocus);
    memCot->setGeometry(10, 0, 906, 40);
    pnlCot->hide();
    pnlTrocoSimples = new QFrame(this);
    pnlTrocoSimples->setObjectName(QStringLiteral("pnlTrocoSimples"));
    // 430 plus this height of 170 gives the 600 pixels that AtualizaTotais() sets when there is
    // change to deposit. A different panel height needs that number changed as well.
    pnlTrocoSimples->setGeometry(0, 430, 926, 170);
    pnlTrocoSimples->setFrameShape(QFrame::StyledPanel);
    rotulo(pnlTrocoSimples, "lbConsumidor", QStringLiteral("Consumidor,"), QRect(15, 8, 500, 22), 12, true);
    rotulo(pnlTrocoSimples, "lbDeposite", QStringLiteral("deposite seu troco no Troco Simples e use-o quando quiser!"),
           QRect(15, 30, 600, 22), 11);
    rotulo(pnlTrocoSimples, "lbUtilize",
           QStringLiteral("Você pode utilizar o troco acumulado para pagar contas, comprar produtos ou transferi-lo "
                          "para sua conta bancária!"),
           QRect(15, 52, 900, 22), 9);
    lbTrocoDeposito = rotulo(pnlTrocoSimples, "lbTrocoDeposito",
                             QStringLiteral("Pressione F10 ou clique aqui para informar o valor e o CPF do consumidor"),
                             QRect(15, 80, 600, 24), 11, true);
    lbTrocoDeposito->setCursor(Qt::PointingHandCursor);
    lbValorTrocoDeposito = rotulo(pnlTrocoSimples, "lbValorTrocoDeposito", QStringLiteral("0,00"),
                                  QRect(620, 80, 150, 24), 12, true, Qt::AlignRight | Qt::AlignVCenter);
    rotulo(pnlTrocoSimples, "lbTituloTrocoSimples", QStringLiteral("Troco Simples:"), QRect(15, 112, 160, 22), 11);
    lbValorTrocoSimples = rotulo(pnlTrocoSimples, "lbValorTrocoSimples", QStringLiteral("R$ 0,00"),
                                 QRect(175, 112, 150, 22), 11, true);
    rotulo(pnlTrocoSimples, "lbTituloTrocoDinheiro", QStringLiteral("Troco em dinheiro:"), QRect(15, 136, 160, 22), 11);
    lbValorTrocoSimplesDinheiro = rotulo(pnlTrocoSimples, "lbValorTrocoSimplesDinheiro", QStringLiteral("R$ 0,00"),
                                         QRect(175, 136, 150, 22), 11, true);
}

// The bottom row, at y 389, ends at 418 and fits the normal height of 430. The constructor calls
// this before it asks the exchange-receipt rules which of these controls to show.
void TFormFechamentoPagamento::criaRodape()
{
    const int y = 389;
    bitBtnMarketplace = new QPushButton(QStringLiteral("&Marketplace"), this);
    bitBtnMarketplace->setObjectName(QStringLiteral("bitBtnMarketplace"));
    bitBtnMarketplace->setToolTip(QStringLiteral("Gravar dados "));
    bitBtnMarketplace->setGeometry(15, y, 120, 29);
    bitBtnMarketplace->setFocusPolicy(Qt::NoFocus);
    connect(bitBtnMarketplace, &QPushButton::clicked, this, [this] { bitBtnMarketplaceClick(); });
    cbCompTroca = new QCheckBox(QStringLiteral("Comprovante Troca"), this);
    cbCompTroca->setObjectName(QStringLiteral("cbCompTroca"));
    cbCompTroca->setGeometry(150, y, 150, 29);
    cbCompTroca->setFocusPolicy(Qt::NoFocus);
    // toggled also fires when code changes the box, not just on a click, so the handler follows
    // the state however it is set.
    connect(cbCompTroca, &QCheckBox::toggled, this, [this] { cbCompTrocaClick(); });
    bitBtnTroca = new QPushButton(QStringLiteral("&Itens Troca"), this);
    bitBtnTroca->setObjectName(QStringLiteral("bitBtnTroca"));
    bitBtnTroca->setGeometry(305, y, 110, 29);
    bitBtnTroca->setFocusPolicy(Qt::NoFocus);
    bitBtnTroca->setEnabled(false);
    connect(bitBtnTroca, &QPushButton::clicked, this, [this] { bitBtnTrocaClick(); });
    CheckBoxPresente = new QCheckBox(QStringLiteral("Presente"), this);
    CheckBoxPresente->setObjectName(QStringLiteral("CheckBoxPresente"));
    CheckBoxPresente->setGeometry(430, y, 100, 29);
    CheckBoxPresente->setFocusPolicy(Qt::NoFocus);
    // The two base-class buttons are placed from the right edge of the 926-pixel form: OK at x 696
    // and exit at x 809.
    btnOk->move(926 - 2 * 105 - 20, y);
    btnSair->move(926 - 105 - 12, y);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

// Qt sends this event each time the form is shown again, but the opening steps must run once, as
// they reset amounts and build the payments. The flag is set before FormShow() so that a show
// event arriving during it does not start it a second time.
void TFormFechamentoPagamento::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

// The opening sequence, where order matters: the payment forms, the agreement discount, the
// imported documents and then their charges, each of which may change the total. The closing steps
// lock fields, place the focus and size the form from the final amounts.
void TFormFechamentoPagamento::FormShow()
{
    platform::db::Connection &conexao = m_gravacao.Connection();
    m_pag->bCarregou_Forma_Pagto_Importacao = false;
    sURL_SHORTENER_TOKEN = shared::LeParametro(conexao, QStringLiteral("URL_SHORTENER_TOKEN"));
    Exibir_Cotacoes = shared::LeParametro(conexao, QStringLiteral("EXIBIR_COTACOES")) == QStringLiteral("S");
    bitBtnMarketplace->setVisible(m_ctx.tipoDocumento == QStringLiteral("NFCE"));
    m_pag->sTipoTransacaoCartao.clear();
    // Instalments left from an earlier closing of the same sale are dropped before any payment of
    // this one is loaded.
    TParcelasVendaAberta &listas = m_gravacao.Aberta.parcelas;
    for (TParcelasAbertas *parcelas : {&listas.depositoBancario, &listas.pix, &listas.transferenciaCarteira,
                                       &listas.fidelidadeCredito, &listas.creditoLoja})
        parcelas->clear();
    const int idCliente = m_gravacao.Aberta.cliente.idCliente;
    // An id of zero or less means no customer: the credit hook is not called and a credit of zero
    // is passed on.
    MostraCreditoCliente(idCliente > 0 ? m_ganchos.creditoCliente(idCliente) : Currency());
    sugerirCreditoCliente = shared::LeParametro(conexao, QStringLiteral("SUGERIR_CREDITO_CFE")).trimmed() ==
                            QStringLiteral("S");
    AbrePagamentos();
    TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    // The constructor's total starts from the subtotal, so a reopened sale adds its saved charges
    // here: 100.00 with freight 5.00, insurance 2.00 and expenses 3.00 becomes 110.00. In a new
    // closing, the discount and the three charges start at zero instead, so values left in the
    // header cannot count.
    if (m_ctx.bReabrindo) {
        m_pag->DefineTotal(m_pag->Total() + nota.frete + nota.seguro + nota.despesas);
        m_pag->DefineRestante(m_pag->Total());
        AtualizaTotais();
    } else {
        for (Currency *c : {&nota.desconto, &nota.frete, &nota.seguro, &nota.despesas})
            *c = Currency();
    }
    lbValorTroco->setText(QStringLiteral("0,00"));
    CarregaFormasPagamento();
    // The total edit takes the focus as the hub opens: the total and discount the agreement's exit step
    // compares with are the opening's (else the exit step would take the opening total for one typed over).
    KvDBTotalCupomEnter();
    AplicaDescontoConvenio();
    // After the agreement discount, whose total check empties the payments when it changed the total.
    CarregaDocumentosImportados();
    // The list was first filled before the documents were imported. When the import brought
    // payments of this kind, it is built again so that it takes them into account.
    if (!m_encargos.pagamentosIFood.empty())
        CarregaFormasPagamento();
    AplicaEncargosImportados();
    const double promocoes = nota.descontoPromocoes;
    const Currency atacado = nota.descontoAtacado;
    lbDescPromocao->setVisible(promocoes > 0);
    lbValorDescPromocao->setVisible(promocoes > 0);
    lbValorDescPromocao->setText(dinheiro(Currency::fromDouble(promocoes)));
    lbDescAtacado->setVisible(atacado > Currency());
    lbValorDescAtacado->setVisible(atacado > Currency());
    lbValorDescAtacado->setText(dinheiro(atacado));
    AtualizaTotais();
    // Taken a second time because the import and its charges may have moved the total since the
    // first call. The exit step then compares with the amounts now on screen.
    KvDBTotalCupomEnter();
    // A consignment sale is settled on credit terms without asking. The "prazo" row is selected
    // first, then the amount handler is called as if the key had been pressed, with the list
    // locked so the choice stays. The focus moves to OK before the total is disabled, so that
    // disabling it does not send the focus elsewhere.
    if (m_ctx.bConsignado) {
        for (int i = 0; i < ListBoxFormas->count(); ++i)
            if (ListBoxFormas->item(i)->text().compare(QStringLiteral("prazo"), Qt::CaseInsensitive) == 0)
                ListBoxFormas->setCurrentRow(i);
        ListBoxFormas->setEnabled(false);
        KvDBRestanteKeyPress();
        btnOk->setFocus();
        KvDBTotalCupom->setEnabled(false);
    }
    if (m_pag->bBloqueiaImportacao)
        KvDBTotalCupom->setReadOnly(true);
    // With nothing left to pay there is no amount to type, so the focus goes to the payments
    // already entered.
    if (m_pag->Restante() == Currency())
        dbgPagamentos->setFocus();
    // The tip alone takes the cover's place; without either, the lines under the sale spread a little.
    const bool gorjeta = !LblGorjetaValor->isHidden(), couvert = !lblCouvertValor->isHidden();
    // The flags come from isHidden(), which tells whether a label itself was hidden. isVisible()
    // would also be false whenever the form is not on screen yet.
    if (gorjeta && !couvert) {
        lblGorjetaTitulo->move(lblCouvertTitulo->pos());
        LblGorjetaValor->move(lblCouvertValor->pos());
    } else if (!gorjeta && !couvert) {
        // The step grows by 4 for each row, so the rows move down by 4, 8, 12 and 16 pixels and
        // the gap between neighbours widens by 4. The price lines below all move by the final 16.
        int passo = 0;
        for (const auto &[r, v] : {std::pair{lbDescAcre, lbValorDescAcre},
                                   {lbDespesas, lbValorDespesas},
                                   {lbPagamento, lbValorPagamento},
                                   {lbTroco, lbValorTroco}}) {
            passo += 4;
            r->move(r->x(), r->y() + passo);
            v->move(v->x(), v->y() + passo);
        }
        for (QLabel *l : {lbDescPromocao, lbValorDescPromocao, lbDescAtacado, lbValorDescAtacado})
            l->move(l->x(), l->y() + passo); // the price lines stay under the change
    }
    MFE_SemIntegrador = shared::LeParametro(conexao, QStringLiteral("SAT_SEM_INTEGRADOR")).trimmed().toUpper() ==
                        QStringLiteral("S");
    // An INI value is a single line, so "||" stands for a line break: "Obrigado||Volte sempre"
    // becomes two lines. The default is an empty text, and in that case the header's field is left
    // as it was.
    FMsgFixa = shared::LeParametroIni(m_ctx.arquivoIni, QStringLiteral("CAIXA"), QStringLiteral("MENSAGEM_FIXA"),
                                      platform::ftString, QString())
                   .toString()
                   .replace(QStringLiteral("||"), QStringLiteral("\n"))
                   .trimmed();
    if (!FMsgFixa.isEmpty())
        nota.informacaoFixa = FMsgFixa.left(TCabecalhoVendaAberta::kTamanhoInformacao);
    // Comes before the last AtualizaTotais(), which sizes the form from Exibir_Cotacoes and the
    // memo's height. Both are settled here.
    MostraCotacoes();
    AtualizaTotais();
    // The store-credit offer once the form is on screen (a queued call in place of the window message).
    QTimer::singleShot(0, this, [this] { SugereCreditoCliente(); });
    // Queued too, so the quick finish begins after FormShow() has returned and the event loop is
    // running again.
    if (m_ctx.FinalizaRapida)
        QTimer::singleShot(0, this, [this] { FinalizaF3(); });
}

// The payments' current row is read before the reload, because the reload may change the grid's
// row, and the grid writes its row back to the payments. Selecting it again afterwards restores
// both sides. A negative value means no current row, and the grid is left alone.
void TFormFechamentoPagamento::mostraPagamentos()
{
    if (!m_modeloPagamentos)
        return;
    const int atual = m_pag->Atual();
    m_modeloPagamentos->Recarrega();
    if (atual >= 0)
        dbgPagamentos->setCurrentIndex(m_modeloPagamentos->index(atual, 0));
}

// Recomputes what the panel shows from the sale header and the payments, and can be called
// repeatedly. It also decides the form's height, so steps that change payments or charges should
// end here.
void TFormFechamentoPagamento::AtualizaTotais()
{
    // A step that wrote the rows without telling (the import of a document's plan, the interest) is shown.
    mostraPagamentos();
    // The previous change is recovered from the label, so this must happen before the label is
    // rewritten below. The thousands dot is removed first: "1.234,50" is read as 1234,50. Text
    // that cannot be read leaves cValorTrocoAnterior unchanged.
    Currency anterior;
    if (platform::TryStrToCurr(lbValorTroco->text().remove(QLatin1Char('.')), &anterior))
        cValorTrocoAnterior = anterior;
    const Currency pago = m_pag->TotalPagamentos();
    const TCabecalhoVendaAberta &nota = m_gravacao.Aberta.cabecalho;
    lbValorSubtotal->setText(dinheiro(nota.subtotal));
    lbValorDescAcre->setText(dinheiro(nota.desconto));
    lbValorDespesas->setText(dinheiro(nota.frete + nota.seguro + nota.despesas));
    lbValorPagamento->setText(dinheiro(pago));
    lbValorAdiant->setText(dinheiro(FValorAdiantado));
    // Change is what was paid above the total: 100.00 paid on 80.00 gives 20.00. A payment equal
    // to or below the total gives zero, never a negative amount.
    const Currency troco = pago > m_pag->Total() ? pago - m_pag->Total() : Currency();
    lbTroco->setEnabled(troco > Currency());
    lbValorTroco->setEnabled(troco > Currency());
    lbValorTroco->setText(dinheiro(troco));
    mostraTotal();
    // The hooks may reach a service or the database and fail. The labels are already written by
    // now, so a failure here does not keep the amounts from being shown.
    try {
        if (troco > Currency()) {
            // The deposit is offered when the wallet service is active and no contingency is open,
            // that is, its id is below 1. If either test fails, panel and height stay as they
            // were.
            if (m_ganchos.trocoAtivo() && m_ganchos.idContingencia() < 1) {
                setFixedHeight(600);
                pnlTrocoSimples->show();
                pnlCot->hide();
                lbValorTrocoDeposito->setText(dinheiro(troco));
            }
        } else {
            pnlTrocoSimples->hide();
            lbValorTrocoDeposito->setText(QStringLiteral("0,00"));
            pnlCot->setVisible(Exibir_Cotacoes);
            pnlCot->move(0, 430);
            setFixedHeight(430 + (Exibir_Cotacoes ? memCot->height() : 0));
            // Once there is no change left, a deposit recorded for earlier change is cleared, so
            // that it does not remain with the sale after a payment is removed.
            m_gravacao.Aberta.cabecalho.trocoCarteira = {};
        }
        // Called for zero change as well, so PerguntaTrocoComoCredito() must cope with zero and
        // with repeated calls for the same amount.
        if (bSolicitarTrocoComoCredito)
            PerguntaTrocoComoCredito(troco);
    } catch (const std::exception &e) {
        // The panel keeps its previous state; the failure is only logged.
        qWarning().noquote() << "Fechamento: painel de troco:" << e.what();
    }
}

// Copies one way, from the payments to the two edits. The payments hold the exact Currency amounts
// and the edits' doubles are for display and typing, so whatever changes the total must change
// m_pag and not the edit.
void TFormFechamentoPagamento::mostraTotal()
{
    KvDBTotalCupom->setNumericValue(m_pag->Total().toDouble());
    KvDBRestante->setNumericValue(m_pag->Restante().toDouble());
}

// The only step here that turns an edit's double back into money: halves go away from zero in the
// conversion, and the result is cut to two decimals. A null edit counts as zero.
Currency TFormFechamentoPagamento::valorDoEdit(platform::ui::TKvNumEdit *edit) const
{
    if (!edit)
        return Currency();
    return Currency::fromDouble(edit->NumericValue(), platform::RoundingMode::HalfAwayFromZero).rounded(2);
}

void TFormFechamentoPagamento::MostraCotacoes()
{
    if (!Exibir_Cotacoes)
        return;
    bool ha = false;
    const QString texto = TextoCotacoes(m_gravacao.Connection(), m_pag->Total(), &ha);
    // Without any rate the flag is switched off for the rest of this form's life. That keeps
    // AtualizaTotais() from showing an empty strip and making room for it.
    if (!ha) {
        Exibir_Cotacoes = false;
        pnlCot->hide();
        memCot->hide();
        return;
    }
    pnlCot->show();
    memCot->show();
    memCot->setPlainText(texto);
    // AlturaMemo: the first line's height times the lines plus one (with this system's fonts the spare line
    // is the frame's and the margins' room: no less, or the last rate is cut).
    const int linhas = memCot->document()->blockCount();
    // Three lines in a font 16 pixels high give 16 x 4 = 64, which makes the form 430 + 64 = 494
    // pixels tall.
    const int altura = QFontMetrics(memCot->font()).height() * (linhas + 1);
    memCot->setFixedHeight(altura);
    pnlCot->setFixedHeight(altura);
    pnlCot->raise();
    // The wallet panel has priority over the height: while it is showing, the form stays at the
    // size set for it. isVisibleTo() answers this even before the form itself is on screen.
    if (!pnlTrocoSimples->isVisibleTo(this))
        setFixedHeight(430 + altura);
}

// Copies in one direction, from the forms to their shortcuts. The hidden scroll bar still accepts
// a value, since hiding it removes just the bar and not the scrolling.
void TFormFechamentoPagamento::DoScrollListBox1()
{
    ListBoxComandos->verticalScrollBar()->setValue(ListBoxFormas->verticalScrollBar()->value());
}

// The single way this form runs its dialogs. A caller that supplies the hook can answer them
// without opening a window, and the default hooks above go through here as well.
int TFormFechamentoPagamento::executaModal(QDialog &d)
{
    return m_ganchos.executaModal ? m_ganchos.executaModal(d) : d.exec();
}

// Redraws a frame made by criaMoldura() for a control gaining or losing the focus: two pixels in
// the highlight colour, or the original single silver pixel. The whole style sheet is replaced
// each time, so nothing else should be kept in it.
void TFormFechamentoPagamento::moldura(QFrame *forma, bool foco)
{
    const QString cor = foco ? m_ctx.corDestaque.name() : QStringLiteral("silver");
    forma->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; }")
                             .arg(forma->objectName())
                             .arg(foco ? 2 : 1)
                             .arg(cor));
}

} // namespace tavil::pos::fechamento
