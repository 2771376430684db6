/*
 * Builds the server and terminal settings frame, fills it from the stored parameters and checks
 * what is typed before the save handlers use it. The constructor creates the widgets, connects the
 * signals, loads the settings, then the tills, and last fits the fields to the chosen integrator.
 * ServidorConfig_Daxo and PortaConfig_Daxo hold the server as last loaded or saved, and the click
 * handlers compare against or refresh them. Testou_Conexao decides whether terminals may be
 * linked. ValidaServidorPorta and Informa serve both the connection save and the link save.
 */
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>

#include "platform/db/query.h"
#include "shared/payments/pos_terminals/consultas_pos.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared::pos {

namespace {

// Returns the widget it was given, with its own type, so creating, naming and storing it fit in
// one expression. Ownership stays with the Qt parent passed to the widget's constructor.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

// The connection is kept by reference and must outlive the frame. The widgets are children of the
// frame or its group box, so Qt deletes them with it.
TfraConfigDaxo::TfraConfigDaxo(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("fraConfigDaxo"));
    auto *principal = new QVBoxLayout(this);
    auto *grupo = nomeado(new QGroupBox(QStringLiteral("Integração Daxo x POS"), this), "gbIntegracaoDaxo");
    principal->addWidget(grupo);
    auto *g = new QGridLayout(grupo);

    lblServidor = nomeado(new QLabel(QStringLiteral("Máquina/IP Daxo:"), grupo), "lblCaminhoServer");
    EditCaminhoServer = nomeado(new QLineEdit(grupo), "EditCaminhoServer");
    EditCaminhoServer->setMaxLength(100);
    // ValidaServidorPorta puts this tooltip into its message ("Informe o " + tooltip + "."), so a
    // new wording must still read well there.
    EditCaminhoServer->setToolTip(QStringLiteral("Nome/IP da máquina/servidor onde foi instalado o Daxo"));
    lblPorta = nomeado(new QLabel(QStringLiteral("Porta:"), grupo), "lblPorta");
    edtPorta_Daxo = nomeado(new QLineEdit(grupo), "edtPorta_Daxo");
    edtPorta_Daxo->setMaxLength(5);
    // The pattern accepts an empty text so that the box can be cleared while typing;
    // ValidaServidorPorta refuses it at save time.
    edtPorta_Daxo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtPorta_Daxo));
    edtPorta_Daxo->setToolTip(QStringLiteral("Porta onde o Daxo está sendo executado") +
                              QStringLiteral("\r\nPorta padrão: ") +
                              QString::number(TDaxo_Manager::PortaPadrao_Daxo));
    auto *lblTempo = nomeado(new QLabel(QStringLiteral("Tempo de espera (min):"), grupo), "lblTimeOut");
    seEdtTimeOut = nomeado(new QSpinBox(grupo), "seEdtTimeOut");
    seEdtTimeOut->setToolTip(QStringLiteral("Tempo de espera (em minutos) pela resposta do Daxo na venda"));
    chkImpPOS = nomeado(new QCheckBox(QStringLiteral("Imprimir no POS"), grupo), "chkImpPOS");
    bitbtnGravaDaxo = nomeado(new QPushButton(QStringLiteral("Gravar"), grupo), "bitbtnGravaDaxo");
    bitbtnGravaDaxo->setToolTip(QStringLiteral("Gravar configurações de conexão com o Daxo"));
    BitBtnDownload = nomeado(new QPushButton(QStringLiteral("Download"), grupo), "BitBtnDownload");
    BitBtnDownload->setToolTip(QStringLiteral("Download do Instalador do Daxo"));
    g->addWidget(lblServidor, 0, 0);
    g->addWidget(EditCaminhoServer, 0, 1, 1, 3);
    g->addWidget(lblPorta, 0, 4);
    g->addWidget(edtPorta_Daxo, 0, 5);
    g->addWidget(lblTempo, 1, 0);
    g->addWidget(seEdtTimeOut, 1, 1);
    g->addWidget(chkImpPOS, 1, 2);
    g->addWidget(bitbtnGravaDaxo, 1, 4);
    g->addWidget(BitBtnDownload, 1, 5);

    // The captions of these labels are quoted in the link save's messages, for example "Informe o
    // " + "Caixa" + ".", so renaming one changes the message too.
    lblCaixa = nomeado(new QLabel(QStringLiteral("Caixa"), grupo), "lblCaixa");
    cbCaixas = nomeado(new QComboBox(grupo), "cbCaixas");
    lblIntegradora = nomeado(new QLabel(QStringLiteral("Integradora"), grupo), "lblIntegradora");
    cbIntegradora = nomeado(new QComboBox(grupo), "cbIntegradora");
    lblSerial = nomeado(new QLabel(QStringLiteral("Nº serial do POS"), grupo), "lblSerialPOS");
    edtSerialPOS = nomeado(new QLineEdit(grupo), "edtSerialPOS");
    edtSerialPOS->setMaxLength(20);
    auto *lblApelido = nomeado(new QLabel(QStringLiteral("Apelido"), grupo), "lblApelido");
    edtApelido = nomeado(new QLineEdit(grupo), "edtApelido");
    edtApelido->setMaxLength(20);
    lblModelo = nomeado(new QLabel(QStringLiteral("Modelo POS"), grupo), "lblModeloPOS");
    cbModeloPOS = nomeado(new QComboBox(grupo), "cbModeloPOS");
    // The position in this list is the model number saved with the link: "Outros" is 0 and
    // "L300/P2" is 1. New models belong at the end, since reordering would change what is saved
    // for the existing ones.
    cbModeloPOS->addItems({QStringLiteral("Outros"), QStringLiteral("L300/P2")});
    lblCodAtivacao = nomeado(new QLabel(QStringLiteral("Código Ativação"), grupo), "lblCodAtivacao");
    edtCodAtivacao = nomeado(new QLineEdit(grupo), "edtCodAtivacao");
    edtCodAtivacao->setMaxLength(20);
    chkImpComprovante =
        nomeado(new QCheckBox(QStringLiteral("Imprimir via estabelecimento do comprovante de cartão"), grupo),
                "chkImpComprovante");
    bitbtnGravaPOS = nomeado(new QPushButton(QStringLiteral("Vincular"), grupo), "bitbtnGravaPOS");
    bitbtnGravaPOS->setToolTip(QStringLiteral("Criar o vínculo entre caixa x POS"));
    g->addWidget(lblCaixa, 2, 0);
    g->addWidget(lblIntegradora, 2, 1);
    g->addWidget(lblSerial, 2, 2);
    g->addWidget(lblApelido, 2, 3);
    g->addWidget(lblModelo, 2, 4);
    g->addWidget(lblCodAtivacao, 2, 5);
    g->addWidget(cbCaixas, 3, 0);
    g->addWidget(cbIntegradora, 3, 1);
    g->addWidget(edtSerialPOS, 3, 2);
    g->addWidget(edtApelido, 3, 3);
    g->addWidget(cbModeloPOS, 3, 4);
    g->addWidget(edtCodAtivacao, 3, 5);
    g->addWidget(chkImpComprovante, 4, 0, 1, 4);
    g->addWidget(bitbtnGravaPOS, 4, 5);

    // The seven columns follow the order of the texts in CarregaGrade. Column 3 (Apelido) is also
    // read by number in the link save's duplicate checks, so moving it means changing those as
    // well.
    DBGrid2 = nomeado(new QTableWidget(0, 7, grupo), "DBGrid2");
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Integradora"),
                                        QStringLiteral("Nº serial do POS"), QStringLiteral("Apelido"),
                                        QStringLiteral("Modelo POS"), QStringLiteral("Código ativação"),
                                        QStringLiteral("Imp. Via Estab.")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->installEventFilter(this);
    g->addWidget(DBGrid2, 5, 0, 1, 6);
    bitbtnExcluiPOS = nomeado(new QPushButton(QStringLiteral("Excluir"), grupo), "bitbtnExcluiPOS");
    bitbtnExcluiPOS->setToolTip(QStringLiteral("Excluir o vínculo do caixa com a maquininha POS"));
    g->addWidget(bitbtnExcluiPOS, 6, 5);

    // The buttons' glyphs come from the image repository.
    CopiaGlifos({{bitbtnGravaDaxo, QStringLiteral("BitBtnAplicar")},
                 {bitbtnGravaPOS, QStringLiteral("BitBtnAplicar")},
                 {bitbtnExcluiPOS, QStringLiteral("BitBtnExcluir")},
                 {BitBtnDownload, QStringLiteral("BitBtnAtualizar")}});

    // Filled in number order, so the combo's index is the integrator's number;
    // AjustaCamposIntegradora and the link save use it as such.
    for (int n = 0; n < kQuantidadeIntegradoras; ++n)
        cbIntegradora->addItem(NomeIntegradora(n));
    cbIntegradora->setCurrentIndex(0);
    // The range comes before any value, because a spin box clamps what it is given to its current
    // range (0 to 99 at first).
    seEdtTimeOut->setRange(TDaxo_Manager::TimeOut_Min_MINIMO, TDaxo_Manager::TimeOut_Min_MAXIMO);
    seEdtTimeOut->setValue(TDaxo_Manager::TimeOut_Min_DEFAULT);
    seEdtTimeOut->installEventFilter(this);

    connect(bitbtnGravaDaxo, &QPushButton::clicked, this, &TfraConfigDaxo::bitbtnGravaDaxoClick);
    connect(bitbtnGravaPOS, &QPushButton::clicked, this, &TfraConfigDaxo::bitbtnGravaPOSClick);
    connect(bitbtnExcluiPOS, &QPushButton::clicked, this, &TfraConfigDaxo::bitbtnExcluiPOSClick);
    connect(BitBtnDownload, &QPushButton::clicked, this, &TfraConfigDaxo::BitBtnDownloadClick);
    connect(cbIntegradora, &QComboBox::currentIndexChanged, this, &TfraConfigDaxo::cbIntegradoraChange);

    // The order matters: Carrega_Caixas stores ServidorConfig_Daxo, which CarregaConfiguracoes
    // sets. The other way round, an empty server would overwrite the stored one.
    CarregaConfiguracoes();
    Carrega_Caixas();
    // The combo was filled before its signal was connected, so the fields that depend on the
    // integrator are fitted here for the first time.
    AjustaCamposIntegradora();
}

// With true, the first till of the list is chosen and the box is locked; with an empty list it is
// just locked. With false the box opens again and keeps its current till. Carrega_Caixas leaves
// the lock as it is and also chooses the first entry, so a reload keeps to this choice.
void TfraConfigDaxo::SetbUsarCaixa001(bool valor)
{
    m_usarCaixa001 = valor;
    cbCaixas->setEnabled(!valor);
    if (valor && cbCaixas->count() > 0)
        cbCaixas->setCurrentIndex(0);
}

void TfraConfigDaxo::CarregaConfiguracoes()
{
    CarregaGrade();
    platform::db::Transaction transacao(m_conexao);
    const auto valores =
        LeParametrosCompartilhados(m_conexao, transacao,
                                   {config_daxo::PARAM_Caminho_Server(), config_daxo::PARAM_Porta_Server(),
                                    config_daxo::PARAM_TimeOut_Server(), config_daxo::PARAM_ImpressaoPOS()});
    const QString servidor = valores.value(config_daxo::PARAM_Caminho_Server());
    const QString porta = valores.value(config_daxo::PARAM_Porta_Server());
    bool ok = false;
    const int tempo = valores.value(config_daxo::PARAM_TimeOut_Server()).toInt(&ok);
    // A missing or non-numeric time gives the default. A number outside the range is clamped by
    // the spin box.
    seEdtTimeOut->setValue(ok ? tempo : TDaxo_Manager::TimeOut_Min_DEFAULT);
    chkImpPOS->setChecked(valores.value(config_daxo::PARAM_ImpressaoPOS()) == QLatin1String("S"));
    // Both values are required because the server alone proves nothing: Carrega_Caixas stores it
    // without a test, while this frame stores the port after a successful one. With both present,
    // terminals can be linked without testing again.
    Testou_Conexao = !servidor.isEmpty() && !porta.isEmpty();
    EditCaminhoServer->setText(servidor.isEmpty() ? QStringLiteral("LOCALHOST") : servidor);
    edtPorta_Daxo->setText(porta.isEmpty() ? QString::number(TDaxo_Manager::PortaPadrao_Daxo) : porta);
    // Taken from the boxes, so the defaults count as the loaded values: with nothing stored,
    // PortaConfig_Daxo is the default port and a first change away from it asks for confirmation.
    ServidorConfig_Daxo = EditCaminhoServer->text();
    PortaConfig_Daxo = edtPorta_Daxo->text();
}

void TfraConfigDaxo::Carrega_Caixas()
{
    // Emptied first, since the settings windows call this again and the tills would otherwise be
    // listed twice.
    cbCaixas->clear();
    // The text is the id padded to three digits (7 gives "007", 1234 stays "1234"); the item's
    // data keeps the plain number, which the link save reads.
    for (const int id : TConsultasPos(m_conexao).Caixas())
        cbCaixas->addItem(QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0')), id);
    if (cbCaixas->count() > 0)
        cbCaixas->setCurrentIndex(0);
    // The server as last loaded or saved (an empty setting becomes "LOCALHOST"): a server typed and not yet
    // tested is stored only by the connection's save.
    GravaParametroFuncionario(m_conexao, config_daxo::PARAM_Caminho_Server(), ServidorConfig_Daxo, {}, 0);
}

// Shows the activation code and the receipt option for PagBank and hides them for the other
// integrators. Hiding also empties them, because the link save reads the code's text whether or
// not the box is shown; without this, a code typed for PagBank would be saved with another
// integrator.
void TfraConfigDaxo::AjustaCamposIntegradora()
{
    const bool pagBank = cbIntegradora->currentIndex() == int(TIntegradoras::int_PagBank_PgSeguro);
    edtCodAtivacao->setVisible(pagBank);
    lblCodAtivacao->setVisible(pagBank);
    chkImpComprovante->setVisible(pagBank);
    if (!pagBank) {
        edtCodAtivacao->clear();
        chkImpComprovante->setChecked(false);
    }
}

void TfraConfigDaxo::cbIntegradoraChange()
{
    AjustaCamposIntegradora();
}

// Puts the default back when the box is empty or below the minimum. It runs when the box loses the
// focus and again from the connection save, which reads the value right after.
void TfraConfigDaxo::seEdtTimeOutExit()
{
    // The text as typed (the box would go back to its last value for one below its range).
    bool ok = false;
    const int digitado = seEdtTimeOut->cleanText().trimmed().toInt(&ok);
    if (!ok || digitado < TDaxo_Manager::TimeOut_Min_MINIMO)
        seEdtTimeOut->setValue(TDaxo_Manager::TimeOut_Min_DEFAULT);
}

// Watches the two widgets on which the constructor installs it, the grid and the waiting-time box.
// Returning true stops the event before the widget sees it.
bool TfraConfigDaxo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid2 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete)
        return true; // the Delete key deletes nothing here
    // The filter runs before the spin box handles the loss of focus, so the typed text is still
    // there to be judged. The event then goes on to the box as usual.
    if (objeto == seEdtTimeOut && evento->type() == QEvent::FocusOut)
        seEdtTimeOutExit();
    return QWidget::eventFilter(objeto, evento);
}

// Shows the message first and moves the focus afterwards, to the field to be corrected; a null
// foco leaves the focus alone.
void TfraConfigDaxo::Informa(const QString &texto, QWidget *foco)
{
    MostraMensagem(texto, MessageKind::Information);
    if (foco)
        foco->setFocus();
}

// Stops at the first problem, reports it and focuses its field. A server of blanks counts as
// empty; a port that is empty or "0" is refused.
bool TfraConfigDaxo::ValidaServidorPorta()
{
    if (EditCaminhoServer->text().trimmed().isEmpty()) {
        Informa(QStringLiteral("Informe o ") + EditCaminhoServer->toolTip() + QLatin1Char('.'),
                EditCaminhoServer);
        return false;
    }
    bool ok = false;
    const int porta = edtPorta_Daxo->text().toInt(&ok);
    if (!ok || porta <= 0) {
        Informa(QStringLiteral("Informe a ") + lblPorta->text() + QStringLiteral(" do Daxo."), edtPorta_Daxo);
        return false;
    }
    return true;
}

void InstalaConfigDaxo()
{
    TAmbienteDaxo ambiente;
    ambiente.fechaAguarde = [] { FechaAguarde(); };
    setAmbienteDaxo(ambiente);
    // The connection is looked up each time the form is created, not at registration, so this can
    // run before the main connection exists. Until then the factory gives a null widget, which the
    // caller must expect.
    RegistraFormulario(QStringLiteral("TfraConfigDaxo"), [](QWidget *dono) -> QWidget * {
        if (!ConexaoPrincipal)
            return nullptr;
        return new TfraConfigDaxo(*ConexaoPrincipal, dono);
    });
}

} // namespace tavil::shared::pos
