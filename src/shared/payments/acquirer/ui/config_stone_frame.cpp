/*
 * Builds the settings page of the POS integration and handles its buttons. The upper group edits
 * the key, the store code, the integration type and the printing option, which are saved as
 * parameters and copied to the session; the test and cancel buttons then talk to the order API
 * with the session's key. The lower group lists, adds and deletes the links between machines and
 * terminals, with m_vinculos mirroring the grid row by row. The constructor fills the links, while
 * CarregaConfig has to be called afterwards to fill the settings; the factory registered at the
 * end does both.
 */
#include "shared/payments/acquirer/ui/config_stone_frame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/transaction.h"
#include "shared/payments/acquirer/stone_settings.h"
#include "shared/payments/acquirer/webhooks_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/system_info.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"
#include "shared/routines/ui/pergunta_texto.h"

namespace tavil::shared::acquirer {

namespace {

// Hands back the pointer it was given, with its own type, so that a widget can be created, named
// and stored in one expression.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

const QString kAtencao = QStringLiteral("Atenção");

const QString kAjudaListagem = QStringLiteral("Listagem de Pedidos:\r\n\r\n- O POS irá listar todos os "
                                              "pedidos em aberto.\r\n- O operador deverá selecionar o "
                                              "pedido para realizar o pagamento.\r\n- O tipo de pagamento "
                                              "será definido no POS.\r\n- Pode pagar um valor "
                                              "diferente do listado originalmente.\r\n- Pode pagar com mais "
                                              "de um tipo de cartão (Débito + Crédito, Crédito + "
                                              "Voucher, Crédito + Crédito, etc).");
const QString kAjudaDireto =
    QStringLiteral("Pagamento Direto:\r\n\r\n- O POS fica em espera, aguardando a criação de uma cobrança "
                   "direcionada a ele.\r\n- Ao "
                   "receber um pedido, o POS entra automaticamente na tela de pagamento para realizar a "
                   "transação.\r\n- O tipo de "
                   "pagamento será definido no Tavil.\r\n- Não pode pagar um valor diferente do listado "
                   "originalmente.\r\n- O "
                   "pagamento será com um único tipo de cartão previamente definido no Tavil.\r\n");
const QString kAjudaVinculos = QStringLiteral("- Cadastre apenas se quiser enviar as transações de uma "
                                              "máquina para um ou mais POS específicos.\r\n- Sem esse "
                                              "cadastro as transações serão enviadas para todos os POS do "
                                              "estabelecimento.\r\n- O vínculo será feito pelo nome "
                                              "da máquina.\r\n- Se o nome da máquina for alterado ou para "
                                              "mudar o POS vinculado, exclua o vínculo e faça um "
                                              "novo.");

// Makes a "?" button that shows the text. The lambda holds its own copy of the text, and the
// button is the context of the connection, so both go away with it. autoDefault is off so that
// Enter in a dialog does not press it.
QPushButton *ajuda(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = nomeado(new QPushButton(QStringLiteral("?"), dono), nome);
    b->setFixedWidth(28);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b,
                     [texto] { MostraMensagem(texto, MessageKind::Information); });
    return b;
}

} // namespace

// Creates the widgets, each with a parent that deletes it, and connects the handlers. The settings
// fields stay empty here and no integration type is marked until CarregaConfig runs.
TfraConfigStone::TfraConfigStone(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fraConfigStone"));
    auto *principal = new QVBoxLayout(this);
    gbIntegracao =
        nomeado(new QGroupBox(QStringLiteral("Integração caixa x POS Stone API 2.0"), this), "gbIntegracao");
    principal->addWidget(gbIntegracao);
    auto *g = new QGridLayout(gbIntegracao);

    lblSecreteKey2_0 = nomeado(new QLabel(QStringLiteral("Chave Secreta"), gbIntegracao), "lblSecreteKey2_0");
    edtSecreteKey2_0 = nomeado(new QLineEdit(gbIntegracao), "edtSecreteKey2_0");
    edtSecreteKey2_0->setMaxLength(50);
    edtSecreteKey2_0->setEchoMode(QLineEdit::Password);
    lblSecreteKey2_0->setBuddy(edtSecreteKey2_0);
    lblStone_Code2_0 = nomeado(new QLabel(QStringLiteral("Stone Code"), gbIntegracao), "lblStone_Code2_0");
    edtStone_Code2_0 = nomeado(new QLineEdit(gbIntegracao), "edtStone_Code2_0");
    edtStone_Code2_0->setMaxLength(10);
    InstalaFiltroTecla(edtStone_Code2_0,
                       [](const QLineEdit &e, QChar &tecla) { FiltraTeclaValor(e, tecla, 0, false, false); });
    lblStone_Code2_0->setBuddy(edtStone_Code2_0);
    g->addWidget(lblSecreteKey2_0, 0, 0);
    g->addWidget(edtSecreteKey2_0, 0, 1, 1, 3);
    g->addWidget(lblStone_Code2_0, 1, 0);
    g->addWidget(edtStone_Code2_0, 1, 1);

    auto *lblTipo =
        nomeado(new QLabel(QStringLiteral("Integração (configurar igual ao cad. na Stone)"), gbIntegracao),
                "lblTipoIntegracao");
    // Radio buttons with the same parent exclude one another. These two belong to gbIntegracao and
    // the machine pair below to gbVinculos, so the two choices stay independent; moving them to a
    // common parent would join them into one group.
    rbListaPedidos =
        nomeado(new QRadioButton(QStringLiteral("Listar Pedidos"), gbIntegracao), "rbListaPedidos");
    rbPgtoDireto =
        nomeado(new QRadioButton(QStringLiteral("Pagamento Direto"), gbIntegracao), "rbPgtoDireto");
    btnAjudaListaPedidos = ajuda(gbIntegracao, "btnAjudaListaPedidos", kAjudaListagem);
    btnAjudaPgtoDireto = ajuda(gbIntegracao, "btnAjudaPgtoDireto", kAjudaDireto);
    g->addWidget(lblTipo, 2, 0, 1, 4);
    auto *tipos = new QHBoxLayout;
    tipos->addWidget(rbListaPedidos);
    tipos->addWidget(btnAjudaListaPedidos);
    tipos->addSpacing(16);
    tipos->addWidget(rbPgtoDireto);
    tipos->addWidget(btnAjudaPgtoDireto);
    tipos->addStretch();
    g->addLayout(tipos, 3, 0, 1, 4);
    cbImpressaoPOS =
        nomeado(new QCheckBox(QStringLiteral("Impressão no POS"), gbIntegracao), "cbImpressaoPOS");
    g->addWidget(cbImpressaoPOS, 4, 0, 1, 2);

    BitBtnGravar2_0 = nomeado(new QPushButton(QStringLiteral("Gravar"), gbIntegracao), "BitBtnGravar2_0");
    BitBtnTestar2_0 =
        nomeado(new QPushButton(QStringLiteral("Testar Integração"), gbIntegracao), "BitBtnTestar2_0");
    BitBtnCanc2_0 =
        nomeado(new QPushButton(QStringLiteral("Cancelar Pendente"), gbIntegracao), "BitBtnCanc2_0");
    BitBtnCanc2_0->setToolTip(QStringLiteral("Cancelar transação que está pendente no POS"));
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnGravar2_0, BitBtnTestar2_0, BitBtnCanc2_0}) {
        b->setAutoDefault(false);
        acoes->addWidget(b);
    }
    acoes->addStretch();
    g->addLayout(acoes, 5, 0, 1, 4);

    auto *gbVinculos = nomeado(new QGroupBox(QStringLiteral("Vínculos (caixa x POS)"), this), "gbVinculos");
    principal->addWidget(gbVinculos);
    auto *v = new QGridLayout(gbVinculos);
    btnAjudaVinculos = ajuda(gbVinculos, "btnAjudaVinculos", kAjudaVinculos);
    rbEssaMaquina2_0 = nomeado(new QRadioButton(QStringLiteral("Essa"), gbVinculos), "rbEssaMaquina2_0");
    rbOutraMaquina2_0 = nomeado(new QRadioButton(QStringLiteral("Outra"), gbVinculos), "rbOutraMaquina2_0");
    edtMaquina2_0 = nomeado(new QLineEdit(gbVinculos), "edtMaquina2_0");
    edtMaquina2_0->setMaxLength(40);
    // This tooltip, like the one of the serial number, is also the field's name in the refusal
    // messages of bitbtnGravaPOSClick, so changing it changes those sentences.
    edtMaquina2_0->setToolTip(QStringLiteral("Nome da máquina/caixa"));
    auto *lblIdent =
        nomeado(new QLabel(QStringLiteral("Identificação interna do POS"), gbVinculos), "lblIdentPOS2_0");
    edtIdentPOS2_0 = nomeado(new QLineEdit(gbVinculos), "edtIdentPOS2_0");
    edtIdentPOS2_0->setMaxLength(40);
    lblIdent->setBuddy(edtIdentPOS2_0);
    auto *lblSerial = nomeado(new QLabel(QStringLiteral("Nº serial do POS"), gbVinculos), "lblSerialPOS2_0");
    edtSerialPOS2_0 = nomeado(new QLineEdit(gbVinculos), "edtSerialPOS2_0");
    // This limit is also the upper bound that bitbtnGravaPOSClick checks and quotes, so it is
    // changed here alone.
    edtSerialPOS2_0->setMaxLength(10);
    edtSerialPOS2_0->setToolTip(QStringLiteral("Número de série do POS"));
    lblSerial->setBuddy(edtSerialPOS2_0);
    bitbtnGravaPOS = nomeado(new QPushButton(QStringLiteral("Vincular"), gbVinculos), "bitbtnGravaPOS");
    bitbtnGravaPOS->setToolTip(QStringLiteral("Criar o vínculo entre caixa x POS"));
    bitbtnExcluiPOS = nomeado(new QPushButton(QStringLiteral("Excluir"), gbVinculos), "bitbtnExcluiPOS");
    bitbtnExcluiPOS->setToolTip(QStringLiteral("Excluir o vínculo do caixa com a maquininha POS"));
    for (QPushButton *b : {bitbtnGravaPOS, bitbtnExcluiPOS})
        b->setAutoDefault(false);
    auto *maquinas = new QHBoxLayout;
    maquinas->addWidget(nomeado(new QLabel(QStringLiteral("Máquina"), gbVinculos), "lblMaquina2_0"));
    maquinas->addWidget(rbEssaMaquina2_0);
    maquinas->addWidget(rbOutraMaquina2_0);
    maquinas->addWidget(edtMaquina2_0, 1);
    maquinas->addWidget(btnAjudaVinculos);
    v->addLayout(maquinas, 0, 0, 1, 4);
    v->addWidget(lblIdent, 1, 0);
    v->addWidget(edtIdentPOS2_0, 1, 1);
    v->addWidget(lblSerial, 1, 2);
    v->addWidget(edtSerialPOS2_0, 1, 3);
    auto *botoesVinculo = new QHBoxLayout;
    botoesVinculo->addWidget(bitbtnGravaPOS);
    botoesVinculo->addWidget(bitbtnExcluiPOS);
    botoesVinculo->addStretch();
    v->addLayout(botoesVinculo, 2, 0, 1, 4);
    DBGrid2 = nomeado(new QTableWidget(0, 3, gbVinculos), "DBGrid2");
    DBGrid2->setHorizontalHeaderLabels(
        {QStringLiteral("Máquina"), QStringLiteral("Identificação POS"), QStringLiteral("Nº serial do POS")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->verticalHeader()->hide();
    // Sends the grid's key events through eventFilter, which stops the Delete key.
    DBGrid2->installEventFilter(this);
    v->addWidget(DBGrid2, 3, 0, 1, 4);

    CopiaGlifos({{BitBtnGravar2_0, QStringLiteral("BitBtnOK")},
                 {BitBtnTestar2_0, QStringLiteral("BitBtnProcessar")},
                 {BitBtnCanc2_0, QStringLiteral("BitBtnCancelar")},
                 {bitbtnGravaPOS, QStringLiteral("BitBtnVinculo")},
                 {bitbtnExcluiPOS, QStringLiteral("BitBtnDesvincular")}});

    connect(BitBtnGravar2_0, &QPushButton::clicked, this, &TfraConfigStone::BitBtnGravar2_0Click);
    connect(BitBtnTestar2_0, &QPushButton::clicked, this, &TfraConfigStone::BitBtnTestar2_0Click);
    connect(BitBtnCanc2_0, &QPushButton::clicked, this, &TfraConfigStone::BitBtnCanc2_0Click);
    connect(bitbtnGravaPOS, &QPushButton::clicked, this, &TfraConfigStone::bitbtnGravaPOSClick);
    connect(bitbtnExcluiPOS, &QPushButton::clicked, this, &TfraConfigStone::bitbtnExcluiPOSClick);
    connect(rbEssaMaquina2_0, &QRadioButton::clicked, this, &TfraConfigStone::rbEssaMaquina2_0Click);
    connect(rbOutraMaquina2_0, &QRadioButton::clicked, this, &TfraConfigStone::rbOutraMaquina2_0Click);
    setTabOrder(edtSecreteKey2_0, edtStone_Code2_0);
    setTabOrder(edtStone_Code2_0, rbListaPedidos);

    // setChecked() does not emit clicked, which is the signal connected above, so the handler is
    // called by hand to fill in the machine name and lock its field. It comes last because it uses
    // the fields and may switch to the other option.
    CarregaVinculos();
    rbEssaMaquina2_0->setChecked(true);
    rbEssaMaquina2_0Click();
}

// The namespace in front is needed: without it the name would find this method itself and the call
// would recurse without end.
std::optional<std::vector<TVinculoStone>> TfraConfigStone::Select_Vinculos(platform::db::Connection &conexao)
{
    return acquirer::Select_Vinculos(conexao);
}

void TfraConfigStone::Informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

// The message comes first and the focus moves after it, so the user returns to the field that has
// to be corrected.
void TfraConfigStone::Recusa(const QString &texto, QWidget *foco)
{
    Informa(texto);
    if (foco)
        foco->setFocus();
}

// Reads the saved settings into the fields. An empty integration type or "0" marks order listing
// and any other value marks direct payment; printing is on for "S" alone, so a parameter that was
// not saved leaves it off.
void TfraConfigStone::CarregaConfig()
{
    edtSecreteKey2_0->setText(LeChavePrivadaStone(m_conexao));
    edtStone_Code2_0->setText(LeParametro(m_conexao, TConst_Stone::PARAM_StoneCode()).trimmed());
    const QString tipo = LeParametro(m_conexao, TConst_Stone::PARAM_TipoIntegracao_API2_0()).trimmed();
    (tipo.isEmpty() || tipo == QLatin1String("0") ? rbListaPedidos : rbPgtoDireto)->setChecked(true);
    cbImpressaoPOS->setChecked(LeParametro(m_conexao, TConst_Stone::PARAM_Impressao_POS_API2_0()).trimmed() ==
                               QLatin1String("S"));
    // Kept as the last saved state: PreencheuCampos compares with it to notice that an existing
    // key was erased, and takes the values back from it.
    sSecretKey2_0 = edtSecreteKey2_0->text();
    sStoneCode2_0 = edtStone_Code2_0->text();
}

TStone2_0_TipoIntegracao TfraConfigStone::TipoMarcado() const
{
    return rbPgtoDireto->isChecked() ? ts2tp_PgtoDireto : ts2tp_ListagemPedido;
}

// Checks the fields before saving (gravando) or before a request. Erasing a key that had been
// saved is taken as a wish to switch the integration off: after a yes the method returns true at
// once, skipping the other checks, and the empty key is saved. When testing or cancelling, that
// question is not asked and an empty key is refused by the length check.
bool TfraConfigStone::PreencheuCampos(bool gravando)
{
    if (gravando && !sSecretKey2_0.isEmpty() && edtSecreteKey2_0->text().trimmed().isEmpty()) {
        if (CaixaMensagem(QStringLiteral("Deseja desativar a integração com o POS Stone?"), kAtencao,
                          platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
            return true;
        // The user declined, so the key comes back; the store code is restored only if it was
        // emptied too, which keeps a newly typed one.
        edtSecreteKey2_0->setText(sSecretKey2_0);
        if (edtStone_Code2_0->text().trimmed().isEmpty())
            edtStone_Code2_0->setText(sStoneCode2_0);
        edtSecreteKey2_0->setFocus();
        return false;
    }
    // The key needs at least 19 characters after trimming: 18 are refused, and so is an empty
    // field.
    if (edtSecreteKey2_0->text().trimmed().size() < 19) {
        Recusa(QStringLiteral("Informe a ") +
                   lblSecreteKey2_0->text().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')) +
                   QStringLiteral("."),
               edtSecreteKey2_0);
        return false;
    }
    if (edtStone_Code2_0->text().trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe o ") + lblStone_Code2_0->text() + QStringLiteral("."),
               edtStone_Code2_0);
        return false;
    }
    if (!rbListaPedidos->isChecked() && !rbPgtoDireto->isChecked()) {
        Recusa(QStringLiteral("Informe o Tipo de Integração."), rbListaPedidos);
        return false;
    }
    return true;
}

// Saves the four settings and then brings the session and the remembered values in line with them.
// The type is stored as "1" or "0", matching the values of TStone2_0_TipoIntegracao.
void TfraConfigStone::BitBtnGravar2_0Click()
{
    if (!PreencheuCampos(true))
        return;
    const QString chave = edtSecreteKey2_0->text().trimmed();
    const QString tipo = rbPgtoDireto->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The chain stops at the first write that fails, so the settings after it are not attempted
    // and the session keeps its former key and type.
    const bool ok =
        GravaChavePrivadaStone(m_conexao, chave) &&
        GravaParametroFuncionario(m_conexao, TConst_Stone::PARAM_StoneCode(),
                                  edtStone_Code2_0->text().trimmed(), TConst_Stone::Desc_PARAM_StoneCode(),
                                  0) &&
        GravaParametroFuncionario(m_conexao, TConst_Stone::PARAM_TipoIntegracao_API2_0(), tipo,
                                  TConst_Stone::Desc_PARAM_TipoIntegracao_API2_0(), 0) &&
        GravaParametroFuncionario(m_conexao, TConst_Stone::PARAM_Impressao_POS_API2_0(),
                                  cbImpressaoPOS->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                                  TConst_Stone::Desc_PARAM_Impressao_POS_API2_0(), 0);
    if (!ok) {
        MostraMensagem(
            QStringLiteral("Não foi possível gravar a configuração da integração caixa x POS Stone."),
            MessageKind::Error);
        return;
    }
    // From here on the test and cancel buttons use the new key without a restart. An empty key
    // reaches the session as well, and requests are then refused for lack of a key.
    SessaoStone() = {chave, tipo.toInt()};
    sSecretKey2_0 = chave;
    sStoneCode2_0 = edtStone_Code2_0->text().trimmed();
    Informa(QStringLiteral("Configuração da integração caixa x POS Stone gravada."));
}

// Creates a small order, asks the user whether it showed up on the terminal and cancels it again.
// The integration type is the one marked on the page, while the key is the session's, so a key
// just typed takes part after it has been saved.
void TfraConfigStone::BitBtnTestar2_0Click()
{
    if (!PreencheuCampos(false))
        return;
    Stone.Stone2_0_ChavePrivada(SessaoStone().chavePrivada);
    TPreTransacao_Pag teste;
    teste.tipo = 2;
    teste.parcelamento = 1;
    teste.valor = platform::Currency(1);
    teste.descricao = QStringLiteral("Teste de Configuração");
    const QString valor = platform::FormatFloat(QStringLiteral(",#0.00"), teste.valor);
    if (CaixaMensagem(QStringLiteral("Será criada uma transação de teste (valor ") + valor +
                          QStringLiteral(") no POS.") + QStringLiteral("\r\n") +
                          QStringLiteral("Não haverá pagamento de valores.") + QStringLiteral("\r\n") +
                          QStringLiteral("Ao final do teste essa transação será cancelada.") +
                          QStringLiteral("\r\n") + QStringLiteral("Deseja prosseguir?"),
                      kAtencao, platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The null list names no terminal, so the links do not limit the test, and no order receipt is
    // requested.
    const auto pedido = Stone.Stone2_0_CriarPedido(TipoMarcado(), teste, nullptr, false);
    if (!pedido) {
        Informa(MontaFalhaStone(QStringLiteral("A transação não foi criada no POS Stone.\r\n"),
                                Stone.MsgUltimoRetorno()));
        return;
    }
    const int resposta = CaixaMensagem(
        QStringLiteral(
            "Acesse a opção Pagamento no POS.\r\nAguarde alguns segundos e veja se a transação\r\n") +
            QLatin1Char('"') + teste.descricao + QLatin1Char('"') + QStringLiteral(" de valor ") + valor +
            QStringLiteral(" apareceu no POS?"),
        kAtencao, platform::MbYesNo | platform::MbIconQuestion);
    // Cancelled whatever the answer was, so that the test order does not stay on the terminal. If
    // the closing fails, the id remains in the pending file and Stone2_0_FecharPendentes can take
    // it up later.
    Stone.Stone2_0_FecharPedido(pedido->id, ts2sf_Cancelado);
    Informa(resposta == platform::AnswerYes
                ? QStringLiteral("Teste realizado com sucesso.")
                : QStringLiteral("Verifique se os dados informados estão iguais aos cadastrados na Stone."));
}

// Closes one order by its id after asking the webhook service for its state. The state decides how
// it is closed: an unpaid order as failed, a paid one as paid, after telling the user that the
// sale has to be entered by hand.
void TfraConfigStone::BitBtnCanc2_0Click()
{
    if (!PreencheuCampos(false))
        return;
    QString id;
    PerguntaTexto(id, QStringLiteral("Cancelar transação listada no POS e que não será paga"),
                  QStringLiteral("ID da transação na Stone:"), true, 14, 40, false);
    id = id.trimmed();
    if (id.isEmpty())
        return;
    TWebhooks_Manager webhook;
    const auto eventos = webhook.Pedido2_0(id);
    const TPedido2_0_Status status = TWebhooks_Manager::Pedido2_0_Status(eventos.get(), platform::Currency());
    // Without a known state the order is left as it is: closing it as failed could hide a payment
    // that was made.
    if (status == tp2_0s_Erro) {
        QString texto = QStringLiteral(
            "Não foi possível obter o status.\r\nA transação não será cancelada no POS Stone.\r\n");
        if (TConst_Stone::Provavel_SemInternet(webhook.ErrorMessage()))
            texto += TConst_Stone::Msg_SemInternet(true) + QStringLiteral("\r\n");
        Informa(texto + QStringLiteral("\r\n") + webhook.ErrorMessage());
        return;
    }
    if (status != tp2_0s_NaoPago)
        Informa(QStringLiteral(
            "Identificamos que essa transação foi paga no POS.\r\n\r\nA transação será fechada como "
            "situação \"Paga\".\r\nOs dados devem ser inseridos manualmente no Tavil."));
    // Set right before the request, because Stone keeps its own copy of the key and the session's
    // may have changed since the last use.
    Stone.Stone2_0_ChavePrivada(SessaoStone().chavePrivada);
    if (!Stone.Stone2_0_FecharPedido(id, status == tp2_0s_NaoPago ? ts2sf_Falhou : ts2sf_Pago)) {
        const QString resposta = Stone.MsgUltimoRetorno();
        // An order that is closed already also ends up here; the extra sentence tells the user
        // that nothing is pending any more.
        const QString fechada =
            TConst_Stone::Pedido_JaCancelado(resposta)
                ? QStringLiteral("Essa transação não está mais pendente. Já foi paga ou cancelada.\r\n")
                : QString();
        Informa(MontaFalhaStone(QStringLiteral("A transação não foi cancelada no POS Stone.\r\n"), resposta,
                                fechada));
        return;
    }
    Informa(TStoneConnect_Manager::Msg_Cancelada2_0(TStone2_0_TipoIntegracao(SessaoStone().tipoIntegracao)));
}

// Puts this computer's name in the field and locks it. Links are looked up by an exact comparison
// with that name, so a typed variation would not be found. If the name cannot be read, the choice
// moves to the other option and the user types it.
void TfraConfigStone::rbEssaMaquina2_0Click()
{
    const QString nome = NomeComputador();
    if (nome.isEmpty()) {
        Informa(QStringLiteral("Não foi possível obter o nome dessa máquina.\r\nDigite o nome da máquina."));
        rbOutraMaquina2_0->setChecked(true);
        // Called by hand for the same reason as in the constructor: setChecked() does not emit
        // clicked.
        rbOutraMaquina2_0Click();
        return;
    }
    edtMaquina2_0->setText(nome);
    edtMaquina2_0->setReadOnly(true);
    edtMaquina2_0->setEnabled(false);
    edtIdentPOS2_0->setFocus();
}

// Unlocks and empties the machine field. The field has to be enabled before setFocus(), as a
// disabled widget does not take the focus.
void TfraConfigStone::rbOutraMaquina2_0Click()
{
    edtMaquina2_0->clear();
    edtMaquina2_0->setReadOnly(false);
    edtMaquina2_0->setEnabled(true);
    edtIdentPOS2_0->clear();
    edtMaquina2_0->setFocus();
}

// Reads all links again and rebuilds the grid from them. Row n of the grid is element n of
// m_vinculos, and bitbtnExcluiPOSClick relies on this to find the key, so the grid must not be
// sorted or filled on its own.
void TfraConfigStone::CarregaVinculos()
{
    m_vinculos = TodosVinculosStone(m_conexao);
    DBGrid2->setRowCount(0);
    for (const auto &v : m_vinculos) {
        const int linha = DBGrid2->rowCount();
        DBGrid2->insertRow(linha);
        DBGrid2->setItem(linha, 0, new QTableWidgetItem(v.nomeMaquina));
        DBGrid2->setItem(linha, 1, new QTableWidgetItem(v.descricao));
        DBGrid2->setItem(linha, 2, new QTableWidgetItem(v.serialPos));
    }
    DBGrid2->resizeColumnsToContents();
    // Selecting a row also makes it the current one, so the delete button has a link to act on
    // right after loading.
    if (DBGrid2->rowCount() > 0)
        DBGrid2->selectRow(0);
}

// Checks the machine, the serial number and the duplicate in that order, and stops at the first
// refusal with nothing written. The identification is optional: without it the terminal is shown
// to the cashier by its serial number.
void TfraConfigStone::bitbtnGravaPOSClick()
{
    const QString maquina = edtMaquina2_0->text();
    const QString serial = edtSerialPOS2_0->text();
    if (maquina.trimmed().isEmpty()) {
        Recusa(QStringLiteral("Informe o \"") + edtMaquina2_0->toolTip() + QStringLiteral("\"."),
               edtMaquina2_0);
        return;
    }
    // The length is counted without surrounding spaces and must lie between 8 and the field's
    // limit of 10: 7 characters are refused, 8 and 10 pass.
    const int tamanho = int(serial.trimmed().size());
    if (tamanho < 8 || tamanho > edtSerialPOS2_0->maxLength()) {
        Recusa(QStringLiteral("Informe o ") + edtSerialPOS2_0->toolTip() +
                   QStringLiteral(" contendo de 8 até ") + QString::number(edtSerialPOS2_0->maxLength()) +
                   QStringLiteral(" caracteres."),
               edtSerialPOS2_0);
        return;
    }
    // One machine may have several terminals and one terminal several machines; what is refused is
    // the same pair twice.
    if (VinculoStoneExiste(m_conexao, maquina, serial)) {
        Recusa(QStringLiteral("Já há vínculo criado para essa máquina x POS (") + maquina +
                   QStringLiteral(" x ") + serial + QStringLiteral("."),
               edtSerialPOS2_0);
        return;
    }
    InsereVinculoStone(m_conexao, maquina, edtIdentPOS2_0->text(), serial);
    CarregaVinculos();
    // The machine name stays, so another terminal can be linked to it straight away. The focus
    // then goes to a field that accepts it, since the machine field is disabled while "Essa" is
    // marked.
    edtIdentPOS2_0->clear();
    edtSerialPOS2_0->clear();
    (rbEssaMaquina2_0->isChecked() ? edtIdentPOS2_0 : edtMaquina2_0)->setFocus();
}

// Deletes the link of the current row after a confirmation, then reloads the list so that rows and
// m_vinculos match again.
void TfraConfigStone::bitbtnExcluiPOSClick()
{
    const int linha = DBGrid2->currentRow();
    // With an empty grid currentRow() is -1 and nothing happens; the upper bound protects the
    // vector access below.
    if (linha < 0 || linha >= int(m_vinculos.size()))
        return;
    if (CaixaMensagem(QStringLiteral("Deseja excluir o vínculo entre caixa x POS Stone?"), kAtencao,
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        edtSecreteKey2_0->setFocus();
        return;
    }
    ExcluiVinculoStone(m_conexao, m_vinculos[size_t(linha)].id);
    CarregaVinculos();
    Informa(QStringLiteral("Vínculo entre caixa x POS Stone excluído."));
    if (!m_vinculos.empty()) {
        edtMaquina2_0->setFocus();
    } else {
        // With the last link gone the page returns to its starting state, with this machine's name
        // filled in.
        rbEssaMaquina2_0->setChecked(true);
        rbEssaMaquina2_0Click();
    }
}

// Returning true ends the event here, so the Delete key does nothing in the grid and a link is
// removed through its button, which asks first. Other keys and other objects go on to the base
// class.
bool TfraConfigStone::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid2 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete)
        return true;
    return QWidget::eventFilter(objeto, evento);
}

// Registers the function that creates the page under its class name. The main connection is looked
// up when that function runs, not at registration, so this can be called before the database is
// open; without a connection the result is null.
void InstalaConfigStone()
{
    RegistraFormulario(QStringLiteral("TfraConfigStone"), [](QWidget *dono) -> QWidget * {
        if (!ConexaoPrincipal)
            return nullptr;
        auto *frame = new TfraConfigStone(*ConexaoPrincipal, dono);
        // Run after the constructor because it writes into the widgets created there; without it
        // the page would show empty settings, and a saved key would not be recognised as erased.
        frame->CarregaConfig();
        return frame;
    });
}

} // namespace tavil::shared::acquirer
