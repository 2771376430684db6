/*
 * Asks which billing document goes with a sale or other source of receivables, then carries the
 * choice out. The checked radio button decides which lists are visible, and saving branches on
 * that button's text, finds the receivables through origem(), and either writes an account or card
 * holder to them or opens a document window. The source ids are public members filled in after
 * construction, so they must be set before the dialog is shown. Document windows open through
 * replaceable function members. The last function makes these forms available by name and hooks
 * the dialog into the steps that follow saving a sale.
 */
#include "backoffice/finance/boleto/billing/ui/impressoes_venda_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/finance/boleto/billing/argumentos_boleto.h"
#include "backoffice/finance/boleto/billing/carne.h"
#include "backoffice/finance/boleto/billing/consultas_cobranca.h"
#include "backoffice/finance/boleto/billing/instrucoes_boleto.h"
#include "backoffice/finance/boleto/billing/printing/dados_documentos.h"
#include "backoffice/finance/boleto/billing/ui/avanca_enter.h"
#include "backoffice/finance/boleto/billing/ui/boleto_cobranca_form.h"
#include "backoffice/finance/boleto/billing/ui/config_pix_form.h"
#include "backoffice/finance/boleto/billing/ui/documentos_forms.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/registration/resultados_ws.h"
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// These texts are also the keys of the program flow: documento() returns the checked button's
// text, and RadioGroupDocumentoClick and Gravar compare it with literals. A spelling changed only
// here would reach no branch, and Gravar would just close the dialog. The order fixes the object
// names rbDocumento0 to rbDocumento5 and makes the first entry the initial choice.
const char *const kDocumentos[] = {"Boleto", "Carnê", "Cartão", "Duplicata", "Promissória", "Nenhum"};

} // namespace

// Without a connection argument the global one is dereferenced right here, so
// shared::ConexaoPrincipal must already be set when the form is created that way.
TFormImpressoes_venda::TFormImpressoes_venda(QWidget *parent, platform::db::Connection *ConexaoT)
    : QDialog(parent), m_conexao(ConexaoT ? *ConexaoT : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormImpressoes_venda"));
    setWindowTitle(QStringLiteral("Impressões de venda"));
    auto *layout = new QVBoxLayout(this);
    RadioGroupDocumento = new QGroupBox(QStringLiteral("Documento de cobrança:"), this);
    RadioGroupDocumento->setObjectName(QStringLiteral("RadioGroupDocumento"));
    RadioGroupDocumento->setToolTip(
        QStringLiteral("Escolha \"Nenhum\" para manter as contas a receber em carteira."));
    auto *grade = new QGridLayout(RadioGroupDocumento);
    // Three buttons per row: i = 4 ("Promissória") gives row 4 / 3 = 1, column 4 % 3 = 1.
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(kDocumentos[i]), RadioGroupDocumento);
        r->setObjectName(QStringLiteral("rbDocumento%1").arg(i));
        grade->addWidget(r, i / 3, i % 3);
        m_opcoes.push_back(r);
        // A change of choice emits toggled twice, once for the button losing the check and once
        // for the one gaining it. Testing marcado runs the update a single time, for the new
        // choice.
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                RadioGroupDocumentoClick();
        });
    }
    layout->addWidget(RadioGroupDocumento);
    LabelBoletoPortador = new QLabel(QStringLiteral("Boleto"), this);
    LabelBoletoPortador->setObjectName(QStringLiteral("LabelBoletoPortador"));
    dblDocumento_Cobranca = new QComboBox(this);
    dblDocumento_Cobranca->setObjectName(QStringLiteral("dblDocumento_Cobranca"));
    dblConta_Portador = new QComboBox(this);
    dblConta_Portador->setObjectName(QStringLiteral("dblConta_Portador"));
    LabelContaBancaria = new QLabel(QStringLiteral("Conta bancária para QRCode PIX"), this);
    LabelContaBancaria->setObjectName(QStringLiteral("LabelContaBancaria"));
    dblContaBancaria = new QComboBox(this);
    dblContaBancaria->setObjectName(QStringLiteral("dblContaBancaria"));
    chbxImprimirBoletoEntrada = new QCheckBox(QStringLiteral("Gerar boleto para a parcela de entrada"), this);
    chbxImprimirBoletoEntrada->setObjectName(QStringLiteral("chbxImprimirBoletoEntrada"));
    lblValor = new QLabel(this);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    // Stays hidden unless MostraImpressoesVenda supplies an amount. RadioGroupDocumentoClick
    // leaves this label out of its list, so a shown amount survives a change of document.
    lblValor->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{LabelBoletoPortador, dblDocumento_Cobranca,
                                                       dblConta_Portador, LabelContaBancaria,
                                                       dblContaBancaria, chbxImprimirBoletoEntrada, lblValor})
        layout->addWidget(w);
    auto *botoes = new QHBoxLayout;
    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    auto *status = new QLabel(QStringLiteral("<Esc> para fechar"), this);
    status->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(status);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Default openers, each replaceable from outside. They work on this dialog's connection, and
    // the receivable id is set before the window runs because the window reads its data from that
    // id.
    abreCarne = [this](int idCtaRec, bool verifica) {
        TFormCarneFast f(this, &m_conexao);
        f.id_ctarec = idCtaRec;
        f.VerificaConfig = verifica;
        f.exec();
    };
    abreDuplicata = [this](int idCtaRec) {
        TFormDuplicataFast f(this, &m_conexao);
        f.id_ctarec = idCtaRec;
        f.exec();
    };
    abrePromissoria = [this](int idCtaRec) {
        TFormNotaPromissoria f(this, &m_conexao);
        f.id_ctarec = idCtaRec;
        // This window is not run as a dialog, so nobody can tick its boxes. The option for all
        // instalments is set in code before Imprime() goes straight to the report.
        f.CheckBoxTodasParcelas->setChecked(true);
        f.Imprime();
    };
    escolheContaPix = [this](int idConta) {
        shared::TFApresentaChavePIX janela(this);
        janela.id_conta = idConta;
        return janela.exec() == QDialog::Accepted ? janela.id_accountbank : QString();
    };
    mostraFormBoleto = [](QDialog &form) { form.exec(); };
    // Comes after all widgets and the toggled connections exist: checking the first button fires
    // RadioGroupDocumentoClick at once, and that touches every list and label.
    carregaListas();
    m_opcoes.front()->setChecked(true);
    AvancaComEnter(this);
}

void TFormImpressoes_venda::carregaListas()
{
    // Each entry keeps its database id as item data, which the save steps read back with
    // currentData().toInt(). The text is for display only.
    const TConsultasCobranca consultas(m_conexao);
    for (const TOpcaoCobranca &w : consultas.CarteirasFormularioProprio())
        dblDocumento_Cobranca->addItem(w.descricao, w.id);
    for (const TOpcaoCobranca &p : consultas.PortadoresCartao())
        dblConta_Portador->addItem(p.descricao, p.id);
    // The blank entry with id 0 means "no account", which the save steps recognise by testing for
    // an id above 0. It must stay first, since RadioGroupDocumentoClick falls back to index 0. The
    // other two lists have no blank entry, so their current index is -1 only when they are empty.
    dblContaBancaria->addItem(QString(), 0);
    for (const TOpcaoCobranca &c : consultas.ContasBancarias())
        dblContaBancaria->addItem(c.descricao, c.id);
}

QString TFormImpressoes_venda::documento() const
{
    for (QRadioButton *r : m_opcoes)
        if (r->isChecked())
            return r->text();
    return QString();
}

// A text that matches no button leaves the current choice as it was. A match that changes the
// choice also refreshes the visible fields through toggled.
void TFormImpressoes_venda::setDocumento(const QString &texto)
{
    for (QRadioButton *r : m_opcoes)
        if (r->text() == texto)
            r->setChecked(true);
}

TOrigemImpressoes TFormImpressoes_venda::origem() const
{
    // Built anew on each call, so it carries the ids as they stand at saving time. The
    // initialisation is positional and must follow the field order of TOrigemImpressoes.
    return {idLocacao, iid_cte, id_renegociacao, iid_nfvenda, parcelasVinculadas};
}

void TFormImpressoes_venda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Repeated here because the constructor's pass ran before the caller could set iid_nfvenda, on
    // which both the down payment box and the proposed bank account depend.
    RadioGroupDocumentoClick();
    // When "Cartão" is already chosen as the dialog appears, the group is locked and the user can
    // only pick the card holder.
    RadioGroupDocumento->setEnabled(documento() != QStringLiteral("Cartão"));
    RadioGroupDocumento->setFocus();
}

void TFormImpressoes_venda::RadioGroupDocumentoClick()
{
    // Everything specific to one document is hidden first, so each branch only has to show its own
    // fields. Duplicata, Promissória and Nenhum have none.
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelBoletoPortador, dblDocumento_Cobranca, dblConta_Portador,
                                          LabelContaBancaria, dblContaBancaria, chbxImprimirBoletoEntrada})
        w->hide();
    const QString d = documento();
    if (d == QLatin1String("Boleto")) {
        LabelBoletoPortador->setText(QStringLiteral("Boleto"));
        LabelBoletoPortador->show();
        dblDocumento_Cobranca->show();
        // The sale is queried only when there is a sale id. gravaBoleto later reads this box's
        // visibility as the sign that the sale has a down payment, so hiding it for another reason
        // would change which instalments are billed.
        chbxImprimirBoletoEntrada->setVisible(iid_nfvenda > 0 && VendaTemEntrada(m_conexao, iid_nfvenda));
    } else if (d == QStringLiteral("Carnê")) {
        const int conta = ContaBancariaDaVenda(m_conexao, iid_nfvenda);
        // findData gives -1 for an account that is not in the list, and max(0, -1) = 0 then
        // selects the blank entry. A sale without an account leaves the selection alone.
        if (conta > 0)
            dblContaBancaria->setCurrentIndex(std::max(0, dblContaBancaria->findData(conta)));
        LabelContaBancaria->show();
        dblContaBancaria->show();
    } else if (d == QStringLiteral("Cartão")) {
        LabelBoletoPortador->setText(QStringLiteral("Portador"));
        LabelBoletoPortador->show();
        dblConta_Portador->show();
    }
}

void TFormImpressoes_venda::btnGravarClick()
{
    const QString d = documento();
    if (d == QLatin1String("Nenhum")) {
        accept();
        return;
    }
    Gravar();
}

void TFormImpressoes_venda::Gravar()
{
    const QString d = documento();
    if (d == QLatin1String("Boleto"))
        gravaBoleto();
    else if (d == QStringLiteral("Carnê"))
        gravaCarne();
    else if (d == QStringLiteral("Cartão"))
        gravaCartao();
    else if (d == QLatin1String("Duplicata")) {
        // Only the first receivable is passed on, as the window's starting point. With none found,
        // the dialog closes without opening anything.
        const auto contas = ContasOrigemImpressoes(m_conexao, origem());
        if (!contas.empty())
            abreDuplicata(contas.front());
        accept();
    } else if (d == QStringLiteral("Promissória")) {
        const auto contas = ContasPrazoImpressoes(m_conexao, origem());
        if (!contas.empty())
            abrePromissoria(contas.front());
        accept();
    } else {
        accept();
    }
}

void TFormImpressoes_venda::gravaCarne()
{
    const int conta = dblContaBancaria->currentData().toInt();
    const auto contas = ContasPrazoImpressoes(m_conexao, origem());
    // The account is written before the booklet window opens, so what that window reads from the
    // database already includes it. The blank entry (id 0) leaves the accounts of the receivables
    // unchanged.
    if (conta > 0)
        GravaContaBancariaContas(m_conexao, contas, conta);
    if (contas.empty()) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível imprimir o carnê, forma de pagamento indicada é "
                           "diferente de Prazo ou Pagamento Instantâneo (PIX)."),
            MessageKind::Information);
        accept();
        return;
    }
    abreCarne(contas.front(), true);
    accept();
}

void TFormImpressoes_venda::gravaCartao()
{
    if (dblConta_Portador->currentIndex() < 0) {
        shared::MostraMensagem(QStringLiteral("Campo Portador deve ser selecionado."),
                               MessageKind::Information);
        accept();
        return;
    }
    const auto contas = ContasCartaoImpressoes(m_conexao, origem());
    if (!GravaPortadorContas(m_conexao, contas, dblConta_Portador->currentData().toInt()))
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
    else
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    // Reached on success and on failure alike: the result is told only by the message, and the
    // dialog closes either way.
    accept();
}

// The exits differ on purpose: accept() closes the dialog when there is nothing to emit or the
// emission is done, while a plain return keeps it open so the user can try again after a web
// service failure.
void TFormImpressoes_venda::gravaBoleto()
{
    if (dblDocumento_Cobranca->currentIndex() < 0) {
        shared::MostraMensagem(QStringLiteral("Campo Boleto deve ser selecionado."),
                               MessageKind::Information);
        accept();
        return;
    }
    const int idCarteira = dblDocumento_Cobranca->currentData().toInt();
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, idCarteira);
    const TCarteiraImpressao impressao = LeCarteiraImpressao(m_conexao, idCarteira);
    // Checked before any receivable is looked up or changed, so a refused portfolio leaves the
    // data untouched.
    if (RecusaCarteiraSemAgente1601(m_conexao, impressao)) {
        accept();
        return;
    }
    const auto contas = ContasBoletoImpressoes(m_conexao, origem());
    if (contas.empty()) {
        accept();
        return;
    }
    const TLinhaEmitenteWS emitente = LeEmitenteWS(m_conexao);
    // Created early but shown last: it collects the boletos composed in the loop below, and the
    // registration step takes its composition from here.
    boleto::TformBoletoBancarioFast form(nullptr, &m_conexao);
    // The PIX bank account chosen: its integrated PIX account (the picker among several), and the receivables
    // take the bank account.
    const int contaPix = dblContaBancaria->currentData().toInt();
    // An account without PIX settings only brings up a message. The emission goes on, and the
    // receivables still take the bank account, before the loop gathers their boleto data.
    if (contaPix > 0) {
        const QStringList pix = ContasPixIntegradas(m_conexao, contaPix);
        if (pix.isEmpty())
            shared::MostraMensagem(
                QStringLiteral("Configurações ref. a QRCode PIX não encontrada.\rConfigure no "
                               "cadastro da conta bancária para que o mesmo seja gerado."),
                MessageKind::Information);
        else if (pix.size() > 1)
            escolheContaPix(contaPix);
        GravaContaBancariaContas(m_conexao, contas, contaPix);
    }
    const bool api = carteira.TIPO_GERACAO == 1;
    // Holds an object exactly when api is true, so every use of ws must stay behind a test of api.
    std::unique_ptr<TBoletoWS> ws;
    if (api) {
        ws = std::make_unique<TBoletoWS>();
        // The hook runs before CriarBanco, so it can adjust the object before the issuer and
        // portfolio data are loaded into it.
        if (configuraWS)
            configuraWS(*ws);
        ws->CriarBanco(emitente, carteira);
    }
    const bool entrada = chbxImprimirBoletoEntrada->isVisible();
    bool primeiro = true;
    for (int id : contas) {
        const bool cobra = ParcelaCobrada(primeiro, entrada, chbxImprimirBoletoEntrada->isChecked(), api);
        // Cleared before the skip below, so a first instalment that is not billed still counts as
        // the first. With receivables 10, 11 and 12, primeiro is true for 10 only, even if 10 is
        // skipped.
        primeiro = false;
        if (!cobra)
            continue;
        boleto::TArgumentosBoleto a;
        // A receivable whose data cannot be put together is skipped alone, and the loop goes on
        // with the next one.
        if (!ArgumentosBoletoConta(m_conexao, id, emitente, carteira, impressao, nullptr, a))
            continue;
        // A range run out midway: the boletos composed so far still go on (registered, then shown).
        if (!form.PreparaBoletoFR(a))
            break;
        // A successful PreparaBoletoFR leaves its boleto last in the list. Only one that still has
        // no linhaDigitavel is handed to the web service object.
        const boleto::TBoletoFR &b = form.boletos().back();
        if (api && b.linhaDigitavel.isEmpty() && !ws->CriarBoleto(carteira, b))
            return; // its message was shown; the dialog stays open
    }
    // The registered ones are stored; on a failure the dialog stays open and a new emission sends only the
    // others.
    if (api && !EnviaRegistrosWS(m_conexao, *ws, carteira, form.composicao()))
        return;
    // The list is empty when every receivable was skipped or the first one already ended the loop.
    // The dialog then closes without showing an empty boleto window.
    if (form.boletos().empty()) {
        accept();
        return;
    }
    mostraFormBoleto(form);
    accept();
}

namespace {

// The dialog for a saved sale, proposing a document and showing the amount it bills (each when given).
void MostraImpressoesVenda(int idNFVenda, const QString &documento, const QString &valor)
{
    // Document and sale id are set before exec() because showEvent uses both: the id to fill the
    // fields, and "Cartão" to lock the choice.
    TFormImpressoes_venda form(QApplication::activeWindow());
    form.iid_nfvenda = idNFVenda;
    if (!documento.isEmpty())
        form.setDocumento(documento);
    if (!valor.isEmpty()) {
        form.lblValor->setText(valor);
        form.lblValor->show();
    }
    form.exec();
}

} // namespace

void InstalaFormulariosCobranca()
{
    InstalaFormularioBoletoCobranca();
    // Each factory gives the new form its owner as Qt parent, which then deletes it. No connection
    // is passed, so TFormImpressoes_venda falls back to the global one at the moment it is
    // created.
    shared::RegistraFormulario(QStringLiteral("TFConfigPixBoleto"),
                               [](QWidget *dono) -> QWidget * { return new TFConfigPixBoleto(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"),
                               [](QWidget *dono) -> QWidget * { return new TFormImpressoes_venda(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormCarneFast"),
                               [](QWidget *dono) -> QWidget * { return new TFormCarneFast(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormDuplicataFast"),
                               [](QWidget *dono) -> QWidget * { return new TFormDuplicataFast(dono); });
    shared::RegistraFormulario(QStringLiteral("TFormNotaPromissoria"),
                               [](QWidget *dono) -> QWidget * { return new TFormNotaPromissoria(dono); });
    // The current set of steps is read, one member is replaced and the set is stored back, so
    // steps installed earlier by other code are kept.
    sale_save::TEtapasAposGravacaoNFVenda etapas = sale_save::EtapasAposGravacaoNFVenda();
    etapas.abreImpressoesVenda = [](int idNFVenda, bool cartoesNoTerminal) {
        // A sale can yield several offers. exec() blocks, so the dialogs appear one after another,
        // each with its own document and amount.
        for (const TOfertaImpressoesVenda &oferta :
             OfertasImpressoesVenda(*shared::ConexaoPrincipal, idNFVenda, cartoesNoTerminal)) {
            MostraImpressoesVenda(idNFVenda, oferta.documento, oferta.valor);
        }
    };
    sale_save::DefineEtapasAposGravacaoNFVenda(etapas);
    // The NF-e dialog's billing printout: the document its payments suggest and the amount to bill.
    sale_save::TAcoesNFVenda_NFe acoes;
    acoes.impressoesVenda = [](const sale_save::TImpressaoCobrancaNFVenda &impressao) {
        MostraImpressoesVenda(impressao.idNFVenda, impressao.documento, impressao.valor);
    };
    sale_save::DefineAcoesNFVenda_NFe(acoes);
}

} // namespace tavil::backoffice
