/*
 * Runs what follows the saving of a sale invoice: transmission of the NF-e, then printing, sending
 * and the GNRE guide. The work itself sits in a process-wide set of replaceable functions, which
 * the dialog looks up when it needs them. On showing, the dialog restores the remembered choices
 * and switches off what the invoice or the installed actions do not allow. OK stores the choices
 * and transmits first; a refusal keeps the dialog open for another try, otherwise the chosen
 * actions run in turn and it closes.
 */
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "fiscal/gnre_venda/gera_guia_gnre.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/gera_nfe.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::sale_save {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

std::mutex g_mutex;

// The senders and impressoesVenda have no default and stay empty until installed, so callers test
// them before calling.
TAcoesNFVenda_NFe acoesPadrao()
{
    TAcoesNFVenda_NFe a;
    a.transmite = [](Connection &c, int id, bool preFatura) {
        return fiscal::GeraTransmiteNFe(c, id, fiscal::TfscModeloDF::moNFe, preFatura);
    };
    a.danfe = [](Connection &c, int id, bool pdf) {
        fiscal::TFormDanfeNFe form(c);
        form.NFe_ImprimeDanfe(id, pdf, false);
        return form.ArquivoPDF();
    };
    a.cartaCorrecao = [](Connection &c, int id, int sequencia) {
        fiscal::TFormDanfeNFe form(c);
        form.NFe_ImprimeCCe(id, true, false, false, sequencia);
        return form.ArquivoPDF();
    };
    a.guiaGNRE = [](Connection &c, int id) { fiscal::gnre::GeraGuiaGNRE(id, c); };
    return a;
}

TAcoesNFVenda_NFe &acoes()
{
    // Built on first use, so code that installs actions during start-up does not depend on the
    // order in which static objects are initialised.
    static TAcoesNFVenda_NFe a = acoesPadrao();
    return a;
}

// An empty function means "keep the current one", so an action cannot be removed this way; only
// RestauraAcoesNFVenda_NFe can bring back an empty one.
template <typename F> void substitui(F &atual, const F &nova)
{
    if (nova)
        atual = nova;
}

const QString kFalhaTransmissao = QStringLiteral(
    "A NF-e não foi autorizada; a nota fiscal está gravada. \"Tentar novamente\" transmite de novo. Ela "
    "também pode ser transmitida depois pelo Fiscor (menu \"Módulos Adicionais\" > \"Gerenciador de NF-e\") "
    "ou pela lista de Notas Fiscais de Venda (abra a nota e grave-a de novo).");
const QString kNaoImprime = QStringLiteral("Não é possível imprimir NFe.\rNota Fiscal não autorizada.");
const QString kNaoEnviaEmail =
    QStringLiteral("Não foi possível enviar NFe por e-mail.\rNota Fiscal não autorizada.");
const QString kNaoEnviaWhats =
    QStringLiteral("Não foi possível enviar NFe por WhatsApp.\rNota Fiscal não autorizada.");
const QString kErroGNRE = QStringLiteral("Ocorreu um erro ao gerar a Guia GNRE. Por favor tente novamente.");

} // namespace

const TAcoesNFVenda_NFe &AcoesNFVenda_NFe()
{
    return acoes();
}

TAcoesNFVenda_NFe DefineAcoesNFVenda_NFe(const TAcoesNFVenda_NFe &novas)
{
    // The copy of the old set and the replacement happen under one lock, so the returned set is
    // exactly what was replaced and can be handed to RestauraAcoesNFVenda_NFe.
    std::lock_guard lock(g_mutex);
    TAcoesNFVenda_NFe anteriores = acoes();
    auto &a = acoes();
    substitui(a.transmite, novas.transmite);
    substitui(a.danfe, novas.danfe);
    substitui(a.cartaCorrecao, novas.cartaCorrecao);
    substitui(a.guiaGNRE, novas.guiaGNRE);
    substitui(a.enviaEmail, novas.enviaEmail);
    substitui(a.enviaWhatsApp, novas.enviaWhatsApp);
    substitui(a.enviaMessenger, novas.enviaMessenger);
    substitui(a.impressoesVenda, novas.impressoesVenda);
    return anteriores;
}

void RestauraAcoesNFVenda_NFe(const TAcoesNFVenda_NFe &anteriores)
{
    std::lock_guard lock(g_mutex);
    // Assigns the whole set, empty functions included, unlike the selective replacement above.
    acoes() = anteriores;
}

TFormNFVenda_NFe::TFormNFVenda_NFe(QWidget *parent, Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(shared::ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FormNFVenda_NFe"));
    setWindowTitle(Caption());
    auto *layout = new QVBoxLayout(Conteudo());
    lblGravacaoStatus = new QLabel(QStringLiteral("Dados gravados com sucesso."), Conteudo());
    lblGravacaoStatus->setObjectName(QStringLiteral("lblGravacaoStatus"));
    QFont negrito = lblGravacaoStatus->font();
    negrito.setBold(true);
    lblGravacaoStatus->setFont(negrito);
    lblNFNumero = new QLabel(QStringLiteral("Nota fiscal número: "), Conteudo());
    lblNFNumero->setObjectName(QStringLiteral("lblNFNumero"));
    lblFalhaTransmissao = new QLabel(Conteudo());
    lblFalhaTransmissao->setObjectName(QStringLiteral("lblFalhaTransmissao"));
    lblFalhaTransmissao->setWordWrap(true);
    lblFalhaTransmissao->setVisible(false);
    GroupBox1 = new QGroupBox(QStringLiteral("Selecione as opções:"), Conteudo());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *caixas = new QVBoxLayout(GroupBox1);
    auto caixa = [&](const char *nome, const QString &texto, bool marcada) {
        auto *c = new QCheckBox(texto, GroupBox1);
        c->setObjectName(QLatin1String(nome));
        c->setChecked(marcada);
        caixas->addWidget(c);
        return c;
    };
    chbxTransmitir = caixa("chbxTransmitir", QStringLiteral("Transmitir NFe"), true);
    chbxImprimir = caixa("chbxImprimir", QStringLiteral("Imprimir Danfe"), true);
    chbxEmail = caixa("chbxEmail", QStringLiteral("Enviar arquivo XML p/ e-mail"), true);
    cbTransp = caixa("cbTransp", QStringLiteral("Enviar arquivo XML p/ transportadora"), false);
    cbTransp->setEnabled(false);
    chkWhats = caixa("chkWhats", QStringLiteral("Enviar link por WhatsApp"), false);
    cbMessenger = caixa("cbMessenger", QStringLiteral("Enviar DANFE e XML por WhatsApp"), false);
    chbxGNRE = caixa("chbxGNRE", QStringLiteral("Gerar GNRE"), false);
    // Hidden until FormShow knows whether the invoice needs the guide; the other methods read this
    // visibility as "the guide applies".
    chbxGNRE->setVisible(false);
    layout->addWidget(lblGravacaoStatus);
    layout->addWidget(lblNFNumero);
    layout->addWidget(GroupBox1);
    layout->addWidget(lblFalhaTransmissao);
    layout->addStretch();

    // Connected after the boxes have their initial state, so building them does not run the
    // handlers, which query the invoice before its id is set. toggled also fires on setChecked
    // from code, hence the signal blockers further down.
    connect(chbxTransmitir, &QCheckBox::toggled, this, [this] { chbxTransmitirClick(); });
    connect(chbxEmail, &QCheckBox::toggled, this, [this] { chbxEmailClick(); });
    btngravar->setText(QStringLiteral("OK"));
    // Closes the dialog (also after a refused transmission, which OK tries again).
    btnCancelar->setVisible(true);
    resize(420, 330);
}

TFormNFVenda_NFe::~TFormNFVenda_NFe() = default;

// Read from the database at each call, because a transmission changes it; "100" is the value
// treated as authorised.
QString TFormNFVenda_NFe::statusNFe()
{
    return TDocumentoNFeNFVenda(m_conexao, iID_NFVenda).Status();
}

// Only a capital "S" counts, after trimming: " S " checks the box, while "N", "s" or an empty
// value leaves it unchecked.
bool TFormNFVenda_NFe::parametroMarcado(const char *chave)
{
    return shared::LeParametro(m_conexao, QLatin1String(chave)).trimmed() == QLatin1String("S");
}

void TFormNFVenda_NFe::gravaEscolha(const char *chave, const QCheckBox *caixa)
{
    shared::GravaParametro(m_conexao, QLatin1String(chave),
                           caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), QString(), 0,
                           true);
}

bool TFormNFVenda_NFe::disponivel(QCheckBox *caixa, bool instalado)
{
    // An installed action only loses the tooltip; the box is not enabled here, because that still
    // depends on the transmission box.
    if (instalado) {
        caixa->setToolTip(QString());
        return true;
    }
    caixa->setChecked(false);
    caixa->setEnabled(false);
    caixa->setToolTip(shared::kTextoNaoDisponivel);
    return false;
}

void TFormNFVenda_NFe::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const QString status = statusNFe();
    {
        // The signal is blocked and the handler called by hand below, so it runs exactly once. The
        // box starts checked, so a remembered "S" would emit no signal at all.
        const QSignalBlocker bloqueio(chbxTransmitir);
        chbxTransmitir->setChecked(parametroMarcado("NFE-TRANSMITIR"));
    }
    chbxTransmitirClick();
    // An authorised invoice is not sent again: btngravarClick transmits only while this box is
    // enabled. Checking it first, when the remembered choice was "N", runs the handler and so
    // enables the options that depend on it.
    if (status == QLatin1String("100")) {
        chbxTransmitir->setChecked(true);
        chbxTransmitir->setEnabled(false);
    }
    // Has to follow chbxTransmitirClick, which sets this box to the transmission choice: with
    // transmission "S" and printing "N", the handler checks the box and this line clears it again.
    chbxImprimir->setChecked(parametroMarcado("NFE-DANFE-IMPRIMIR"));
    {
        const QSignalBlocker bloqueio(chbxEmail);
        chbxEmail->setChecked(parametroMarcado("NFE-DANFE-ENVIAR"));
    }
    // Called by hand because the signal of chbxEmail was blocked; it decides the carrier option
    // from the restored e-mail choice.
    AtualizaOpcaoTransportadora();
    chbxGNRE->setChecked(parametroMarcado("NFE-GNRE"));
    chkWhats->setChecked(parametroMarcado("NFE-WHATS"));

    // DIFAL: the guide only for a destination state that collects it this way.
    const bool difal = TDocumentoNFeNFVenda(m_conexao, iID_NFVenda).GuiaDifal();
    chbxGNRE->setVisible(difal);
    if (!difal)
        chbxGNRE->setChecked(false);
    // The handler ran while the guide's box was still hidden and skipped it, so the rule "no
    // transmission, no guide" is applied here.
    if (!chbxTransmitir->isChecked()) {
        chbxGNRE->setEnabled(false);
        chbxGNRE->setChecked(false);
    }
    // Messenger sending depends on its own parameter, not on the transmission box.
    if (shared::LeParametro(m_conexao, QStringLiteral("MESSENGER_UTILIZA")).trimmed() != QLatin1String("S")) {
        cbMessenger->setChecked(false);
        cbMessenger->setEnabled(false);
    } else {
        cbMessenger->setChecked(parametroMarcado("NFE-MESSENGER"));
        cbMessenger->setEnabled(true);
    }
    // The senders that have not been installed.
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    disponivel(chbxEmail, bool(a.enviaEmail));
    // If the e-mail box was already unchecked, disponivel caused no toggled signal, so the carrier
    // option is refreshed explicitly.
    if (!a.enviaEmail)
        AtualizaOpcaoTransportadora();
    disponivel(chkWhats, bool(a.enviaWhatsApp));
    if (!a.enviaMessenger)
        disponivel(cbMessenger, false);
    // The choices come remembered: the keyboard starts on OK, so Enter confirms them.
    btngravar->setFocus(Qt::OtherFocusReason);
}

// Transmission leads the options that need an authorised invoice. Switching it on checks printing,
// e-mail and a visible guide, but WhatsApp is merely enabled; switching it off clears them all.
// FormShow puts the remembered choices on top afterwards.
void TFormNFVenda_NFe::chbxTransmitirClick()
{
    const bool transmitir = chbxTransmitir->isChecked();
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    chbxImprimir->setEnabled(transmitir);
    chbxEmail->setEnabled(transmitir && a.enviaEmail);
    chkWhats->setEnabled(transmitir && a.enviaWhatsApp);
    chbxImprimir->setChecked(transmitir);
    {
        // Blocked so that the carrier option, which costs a query, is worked out once at the end
        // instead of twice.
        const QSignalBlocker bloqueio(chbxEmail);
        chbxEmail->setChecked(transmitir && a.enviaEmail);
    }
    if (!transmitir)
        chkWhats->setChecked(false);
    // isVisibleTo ignores that the dialog itself may not be on screen yet, where isVisible would
    // still answer false.
    if (chbxGNRE->isVisibleTo(this)) {
        chbxGNRE->setEnabled(transmitir);
        chbxGNRE->setChecked(transmitir);
    }
    AtualizaOpcaoTransportadora();
}

void TFormNFVenda_NFe::chbxEmailClick()
{
    AtualizaOpcaoTransportadora();
}

void TFormNFVenda_NFe::AtualizaOpcaoTransportadora()
{
    // Both tests are needed: FormShow can leave the e-mail box checked from memory yet disabled,
    // because transmission is off.
    if (chbxEmail->isChecked() && chbxEmail->isEnabled()) {
        cbTransp->setEnabled(TDocumentoNFeNFVenda(m_conexao, iID_NFVenda).TemTransportadora());
        return;
    }
    cbTransp->setChecked(false);
    cbTransp->setEnabled(false);
}

void TFormNFVenda_NFe::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Leaves without storing the choices; the base class does not see the key.
        done(platform::ui::mrCancel);
        return;
    }
    TFPadraoFormGeral::FormKeyDown(event);
}

// Success means an answer that begins with "100"; another code, or the empty text left when no
// action is set, counts as a refusal. Billing documents are printed here, so an invoice that was
// already authorised on opening does not print them again.
bool TFormNFVenda_NFe::transmite()
{
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    m_resposta = a.transmite ? a.transmite(m_conexao, iID_NFVenda, PreFatura) : QString();
    if (!m_resposta.startsWith(QLatin1String("100")))
        return false;
    if (shared::LeParametro(m_conexao, QStringLiteral("DOC_COBRANCA_APOS_AUTORIZACAO")).trimmed() ==
        QLatin1String("1"))
        ImprimeDocumentoCobranca();
    return true;
}

void TFormNFVenda_NFe::imprimeDanfe(bool autorizada)
{
    if (!autorizada) {
        shared::MostraMensagem(kNaoImprime, MessageKind::Information);
        return;
    }
    if (const auto &danfe = AcoesNFVenda_NFe().danfe)
        danfe(m_conexao, iID_NFVenda, false);
}

// Expects enviaEmail to be installed; btngravarClick checks that before calling.
void TFormNFVenda_NFe::enviaEmail(bool autorizada)
{
    if (!autorizada) {
        shared::MostraMensagem(kNaoEnviaEmail, MessageKind::Information);
        return;
    }
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    // Generating the PDFs matters even if the sender ignores the paths it is given: the installed
    // e-mail sender finds the files by the access key, so they have to exist before it runs.
    const QString pdf = a.danfe ? a.danfe(m_conexao, iID_NFVenda, true) : QString();
    QStringList cartas;
    for (int s : TDocumentoNFeNFVenda(m_conexao, iID_NFVenda).SequenciasCartaCorrecao())
        if (a.cartaCorrecao)
            cartas << a.cartaCorrecao(m_conexao, iID_NFVenda, s);
    a.enviaEmail(m_conexao, iID_NFVenda, pdf, cartas,
                 shared::LeParametro(m_conexao, QStringLiteral("NFE-CC_EMAIL")).trimmed(),
                 cbTransp->isChecked());
}

void TFormNFVenda_NFe::enviaMessenger(bool autorizada)
{
    if (!autorizada) {
        shared::MostraMensagem(kNaoEnviaWhats, MessageKind::Information);
        return;
    }
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    const QString pdf = a.danfe ? a.danfe(m_conexao, iID_NFVenda, true) : QString();
    a.enviaMessenger(m_conexao, iID_NFVenda, pdf);
}

// Catches its own failures to show a fixed message instead of the exception's text, which is why
// OK calls it without the `passo` wrapper.
void TFormNFVenda_NFe::geraGNRE()
{
    try {
        if (const auto &guia = AcoesNFVenda_NFe().guiaGNRE)
            guia(m_conexao, iID_NFVenda);
    } catch (const std::exception &) {
        shared::MostraMensagem(kErroGNRE, MessageKind::Information);
    }
}

void TFormNFVenda_NFe::acomodaConteudo()
{
    // The wrapped failure text takes its lines' height: the window grows so that the boxes above it and the
    // buttons below keep the room they need.
    QLayout *l = layout();
    if (!l)
        return;
    // Makes the layout take in the label that has just become visible; the size hints read next
    // depend on it.
    l->activate();
    // expandedTo takes the larger of each dimension, so the window grows but never shrinks. If it
    // is 420 by 330 and the layout needs 372 at width 420, it becomes 420 by 372.
    QSize alvo = size().expandedTo(l->sizeHint()).expandedTo(minimumSizeHint());
    if (l->hasHeightForWidth())
        alvo.setHeight(std::max(alvo.height(), l->totalHeightForWidth(alvo.width())));
    resize(alvo);
}

void TFormNFVenda_NFe::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // Keeps a second click from starting another transmission; a refusal enables the button again.
    btngravar->setEnabled(false);
    // Stored before transmitting, so the choices are remembered even if the transmission is
    // refused.
    gravaEscolha("NFE-TRANSMITIR", chbxTransmitir);
    gravaEscolha("NFE-DANFE-IMPRIMIR", chbxImprimir);
    gravaEscolha("NFE-DANFE-ENVIAR", chbxEmail);
    gravaEscolha("NFE-WHATS", chkWhats);
    gravaEscolha("NFE-MESSENGER", cbMessenger);

    // A disabled box means the invoice was authorised when the dialog opened, and an unchecked one
    // that the user wants no transmission; both go on to the actions below.
    if (chbxTransmitir->isEnabled() && chbxTransmitir->isChecked() && !transmite()) {
        // The dialog stays open: OK tries again, Cancel or Esc closes it (the invoice stays saved).
        lblFalhaTransmissao->setText(kFalhaTransmissao);
        lblFalhaTransmissao->setVisible(true);
        btngravar->setText(QStringLiteral("Tentar novamente"));
        btngravar->setEnabled(true);
        btngravar->setFocus(Qt::OtherFocusReason);
        acomodaConteudo();
        return;
    }
    // Stored only when the guide applies: FormShow unchecks the hidden box, and saving that would
    // overwrite the remembered choice with "N".
    if (chbxGNRE->isVisibleTo(this))
        gravaEscolha("NFE-GNRE", chbxGNRE);

    // Each action reports its own failure and the next one runs: nothing here undoes the invoice.
    const auto passo = [](const std::function<void()> &acao) {
        try {
            acao();
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        }
    };
    // Taken from the database rather than from m_resposta, which holds no answer when the
    // transmission was skipped for an invoice authorised earlier.
    const bool autorizada = statusNFe() == QLatin1String("100");
    const TAcoesNFVenda_NFe &a = AcoesNFVenda_NFe();
    if (chbxImprimir->isChecked())
        passo([&] { imprimeDanfe(autorizada); });
    if (chbxEmail->isChecked() && a.enviaEmail)
        passo([&] { enviaEmail(autorizada); });
    if (chkWhats->isChecked() && a.enviaWhatsApp)
        passo([&] { a.enviaWhatsApp(m_conexao, iID_NFVenda); });
    if (chbxGNRE->isChecked())
        geraGNRE();
    if (cbMessenger->isChecked() && a.enviaMessenger)
        passo([&] { enviaMessenger(autorizada); });
    // Closes with OK even if one of the actions reported a failure.
    done(platform::ui::mrOk);
}

void TFormNFVenda_NFe::ImprimeDocumentoCobranca()
{
    // Without an installed printing action nothing is queried or printed.
    const auto &abre = AcoesNFVenda_NFe().impressoesVenda;
    if (!abre)
        return;
    for (const TImpressaoCobrancaNFVenda &impressao :
         TDocumentoNFeNFVenda(m_conexao, iID_NFVenda).ImpressoesCobranca())
        abre(impressao);
}

void InstalaDialogoNFe()
{
    // Starts from the steps already installed and changes two of them, so the others survive when
    // the set is written back.
    TEtapasAposGravacaoNFVenda etapas = EtapasAposGravacaoNFVenda();
    etapas.dialogoNFe = [](int idNFVenda, int numero, bool preFatura) {
        TFormNFVenda_NFe form(QApplication::activeWindow());
        // Set before exec, because the dialog reads the invoice by this id when it is shown and on
        // OK.
        form.iID_NFVenda = idNFVenda;
        form.PreFatura = preFatura;
        form.lblNFNumero->setText(form.lblNFNumero->text() + QString::number(numero));
        form.exec();
    };
    etapas.dialogoNFeEntrada = [](int idNFVenda, int numero) {
        // the certificate's serial as the settings hold it now, for the issuing the dialog runs
        fiscal::RecarregaNumeroSerieCertificado(*shared::ConexaoPrincipal);
        TFormNFVenda_NFe form(QApplication::activeWindow());
        form.iID_NFVenda = idNFVenda;
        form.lblNFNumero->setText(QStringLiteral("Nota fiscal de entrada Nº : ") + QString::number(numero));
        form.exec();
    };
    DefineEtapasAposGravacaoNFVenda(etapas);
}

} // namespace tavil::backoffice::sale_save
