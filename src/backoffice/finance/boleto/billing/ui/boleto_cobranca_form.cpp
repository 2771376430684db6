/*
 * Runs the dialog that shows one receivable at a time as a bank payment slip and issues the
 * current one, all from there on, or the marked ones. The cursor of CDSContasReceber decides which
 * account is shown: CarregaBoletoConta refills the labels from it and linhasInstrucao the first
 * three instruction lines. The emission buttons lead to BitBtnImprimirClick, which checks the
 * accounts before compoe walks the same cursor, reads the edits for each slip and sends the web
 * service batch at the end. GerarPDFBoleto goes straight to abre and compoe, without registration.
 * Tag selects the wallet throughout.
 */
#include "backoffice/finance/boleto/billing/ui/boleto_cobranca_form.h"
#include "backoffice/finance/boleto/billing/consultas_cobranca.h"
#include "backoffice/finance/boleto/billing/ui/avanca_enter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/billing/argumentos_boleto.h"
#include "backoffice/finance/boleto/billing/cliente_cobranca.h"
#include "backoffice/finance/boleto/billing/emissao_contas.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::dataset::ClientDataSet;

// Adds nothing to its base; contaAtual fills it by assigning a whole TContaEmissao through a base
// reference.
struct TFormBoletoDeCobranca::Conta : TContaEmissao
{
};

namespace {

// A column the dataset does not have reads like a null one, as an empty string.
QString Texto(const ClientDataSet &d, const char *campo)
{
    platform::dataset::Field *f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Absent or null columns leave zero, an empty string or the struct's own default. Client 0 matters
// later, because BitBtnImprimirClick refuses marked rows that carry it. The inventory reference is
// not set here; contaAtual adds it with a query.
TContaEmissao ContaDaLinha(const ClientDataSet &d)
{
    TContaEmissao c;
    auto inteiro = [&d](const char *campo) {
        platform::dataset::Field *f = d.findField(QLatin1String(campo));
        return f && !f->isNull() ? int(f->asInteger()) : 0;
    };
    c.idCtaRec = inteiro("ID_CTAREC");
    c.idCliente = inteiro("ID_CLIENTE");
    c.documento = Texto(d, "DOCUMENTO");
    if (platform::dataset::Field *f = d.findField(QStringLiteral("DT_VENCTO")); f && !f->isNull())
        c.vencimento = f->asDate();
    if (platform::dataset::Field *f = d.findField(QStringLiteral("VLR_RECEBIDO")); f && !f->isNull())
        c.recebido = f->asCurrency();
    c.tipRecbto = Texto(d, "TIP_RECBTO");
    c.idRecAgrit = inteiro("ID_RECAGRIT");
    c.marcado = Texto(d, "MARCADO");
    return c;
}

QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace

// A null connection falls back to the main one, which must already exist because it is
// dereferenced here.
TFormBoletoDeCobranca::TFormBoletoDeCobranca(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormBoletoDeCobranca"));
    setWindowTitle(QStringLiteral("Boleto de cobrança bancária"));
    setMinimumWidth(640);
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    lblBanco = Rotulo(this, "lblBanco");
    lblNumeroBanco = Rotulo(this, "lblNumeroBanco");
    lblVencimento = Rotulo(this, "lblVencimento");
    lblCedente = Rotulo(this, "lblCedente");
    lblDocumento = Rotulo(this, "lblDocumento");
    lblDataProcessamento = Rotulo(this, "lblDataProcessamento");
    lblValor = Rotulo(this, "lblValor");
    lblSacado = Rotulo(this, "lblSacado");
    lblCnpj = Rotulo(this, "lblCnpj");
    lblEndereco = Rotulo(this, "lblEndereco", QStringLiteral("ENDEREÇO"));
    lblCep = Rotulo(this, "lblCep", QStringLiteral("CEP"));
    lblCidade = Rotulo(this, "lblCidade", QStringLiteral("CIDADE"));
    lblUf = Rotulo(this, "lblUf", QStringLiteral("UF"));
    EditLocalPagamento = new QLineEdit(this);
    EditLocalPagamento->setObjectName(QStringLiteral("EditLocalPagamento"));
    EditEspecie = new QLineEdit(this);
    EditEspecie->setObjectName(QStringLiteral("EditEspecie"));
    EditEspecie->setMaxLength(3);
    EditAceite = new QLineEdit(this);
    EditAceite->setObjectName(QStringLiteral("EditAceite"));
    EditAceite->setMaxLength(1);
    // The pattern also accepts an empty text, so the field can be cleared, but it rejects lower
    // case letters.
    EditAceite->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[SN]?")), EditAceite));
    int linha = 0;
    // The row counter is captured by reference, so each ++linha between calls moves the next pair
    // down. Logical column 0 takes grid cells 0 and 1, column 1 takes cells 2 and 3.
    auto par = [&](const QString &rotulo, QWidget *w, int coluna) {
        grade->addWidget(new QLabel(rotulo, this), linha, coluna * 2);
        grade->addWidget(w, linha, coluna * 2 + 1);
    };
    par(QStringLiteral("Banco"), lblBanco, 0);
    par(QStringLiteral("Nº"), lblNumeroBanco, 1);
    ++linha;
    par(QStringLiteral("Local de pagamento"), EditLocalPagamento, 0);
    par(QStringLiteral("Vencimento"), lblVencimento, 1);
    ++linha;
    par(QStringLiteral("Cedente"), lblCedente, 0);
    par(QStringLiteral("Documento"), lblDocumento, 1);
    ++linha;
    par(QStringLiteral("Espécie"), EditEspecie, 0);
    par(QStringLiteral("Aceite"), EditAceite, 1);
    ++linha;
    par(QStringLiteral("Data processamento"), lblDataProcessamento, 0);
    par(QStringLiteral("Valor"), lblValor, 1);
    ++linha;
    for (int i = 0; i < 5; ++i, ++linha) {
        EditInst[i] = new QLineEdit(this);
        EditInst[i]->setObjectName(QStringLiteral("EditInst%1").arg(i + 1));
        // The limit also cuts text set by code, and compoe reads the lines back from these edits,
        // so a longer wallet line is issued with its first 35 characters.
        EditInst[i]->setMaxLength(35);
        grade->addWidget(new QLabel(QStringLiteral("Instrução %1").arg(i + 1), this), linha, 0);
        grade->addWidget(EditInst[i], linha, 1, 1, 3);
    }
    par(QStringLiteral("Sacado"), lblSacado, 0);
    par(QStringLiteral("CNPJ/CPF"), lblCnpj, 1);
    ++linha;
    par(QStringLiteral("Endereço"), lblEndereco, 0);
    par(QStringLiteral("CEP"), lblCep, 1);
    ++linha;
    par(QStringLiteral("Cidade"), lblCidade, 0);
    par(QStringLiteral("UF"), lblUf, 1);
    layout->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char *nome, const QString &texto) {
        return NovoBotao(this, botoes, nome, texto);
    };
    BitBtnAnterior = botao("BitBtnAnterior", QStringLiteral("Anterior"));
    BitBtnProxima = botao("BitBtnProxima", QStringLiteral("Próxima"));
    BitBtnImprimir = botao("BitBtnImprimir", QStringLiteral("Emitir"));
    BitBtnImprimirTodos = botao("BitBtnImprimirTodos", QStringLiteral("Emitir Todos"));
    BitBtnMarcadas = botao("BitBtnMarcadas", QStringLiteral("Marcadas"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar"));
    btnEnviar->setToolTip(QStringLiteral("Enviar o boleto selecionado por e-mail"));
    btnEnviar->hide();
    layout->addLayout(botoes);
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { move(false); });
    connect(BitBtnProxima, &QPushButton::clicked, this, [this] { move(true); });
    connect(BitBtnImprimir, &QPushButton::clicked, this,
            [this] { BitBtnImprimirClick(TModoEmissao::Atual); });
    connect(BitBtnImprimirTodos, &QPushButton::clicked, this, [this] { emitirTodosClick(true); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { emitirTodosClick(false); });
    connect(BitBtnMarcadas, &QPushButton::clicked, this, [this] {
        BitBtnImprimirClick(TModoEmissao::Marcadas);
        BitBtnMarcadas->setEnabled(false);
        BitBtnImprimirTodos->setEnabled(false);
    });
    for (int i = 0; i < 3; ++i)
        connect(EditInst[i], &QLineEdit::editingFinished, this,
                [this, i] { m_carregadas[i] = EditInst[i]->text(); });
    // A replaceable hook for showing the result. The form passed to it is a local of
    // BitBtnImprimirClick, so a replacement must be done with it before returning.
    mostraFormBoleto = [](QDialog &form) { form.exec(); };
    // Must stay after the last control is created, because the filter is installed only on the
    // children found at this moment.
    AvancaComEnter(this);
}

void TFormBoletoDeCobranca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog again after hiding it does not reload the wallet defaults, so the user's
    // edits survive.
    if (!m_aberto)
        abre();
}

// Loads the wallet, the dataset and the first account. It is apart from showEvent so that
// GerarPDFBoleto can prepare the form without showing it.
void TFormBoletoDeCobranca::abre()
{
    m_aberto = true;
    // Whoever opens the form by name can pass the wallet as a property; when present it replaces
    // the member.
    if (property("Tag").isValid())
        Tag = property("Tag").toInt();
    // Used only when no dataset was assigned directly. The property must hold a ClientDataSet
    // pointer stored as void *, because the cast back checks nothing.
    if (!CDSContasReceber && property("conjuntoReceber").isValid())
        CDSContasReceber = static_cast<ClientDataSet *>(property("conjuntoReceber").value<void *>());
    // linhasInstrucao only ever turns this flag on, so this is where a lock from earlier accounts
    // is dropped.
    m_bloqueada = false;
    CarregaBoletoConta(true);
    for (int i = 0; i < 3; ++i)
        m_carregadas[i] = EditInst[i]->text();
    linhasInstrucao();
    // The employee's marks of the receivables module, shown in the browse or filtered out of it: the
    // emission then says the marked rows must be shown.
    BitBtnMarcadas->setEnabled(TConsultasCobranca(m_conexao).TemMarcados(
        shared::CodigoFuncionarioLogado, shared::NumeroModulo(QStringLiteral("CTASRECEBER"))));
}

// With no dataset or no rows the account keeps its defaults, and the callers then find no such
// receivable. Each call runs a query for the inventory reference.
TFormBoletoDeCobranca::Conta TFormBoletoDeCobranca::contaAtual() const
{
    Conta c;
    if (CDSContasReceber && !CDSContasReceber->isEmpty())
        static_cast<TContaEmissao &>(c) = ContaDaLinha(*CDSContasReceber);
    c.invReferencia = TConsultasCobranca(m_conexao).ReferenciaInventario(c.idCtaRec);
    return c;
}

bool TFormBoletoDeCobranca::CarregaBoletoConta(bool padroesCarteira)
{
    const Conta conta = contaAtual();
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, Tag);
    const TCarteiraImpressao impressao = LeCarteiraImpressao(m_conexao, Tag);
    boleto::TArgumentosBoleto a;
    // No user choices are passed here, since the result only feeds the labels; compoe builds the
    // arguments again with the edits.
    const bool existe = ArgumentosBoletoConta(m_conexao, conta.idCtaRec, LeEmitenteWS(m_conexao), carteira,
                                              impressao, nullptr, a);
    lblBanco->setText(impressao.nomeBanco);
    // Pads the bank code to three digits: 1 is shown as 001.
    lblNumeroBanco->setText(QStringLiteral("%1").arg(carteira.COD_BANCO.toInt(), 3, 10, QLatin1Char('0')));
    lblVencimento->setText(a.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")));
    lblCedente->setText(a.sCedente);
    lblValor->setText(shared::FormataMoeda(true, a.rValorTitulo));
    lblDocumento->setText(a.sNumeroDocumento);
    lblDataProcessamento->setText(a.dtDocumento.toString(QStringLiteral("dd/MM/yyyy")));
    if (padroesCarteira) {
        EditLocalPagamento->setText(impressao.localPagto);
        EditEspecie->setText(impressao.especie);
        EditAceite->setText(impressao.aceite);
        EditInst[3]->setText(impressao.linha[3]);
        EditInst[4]->setText(impressao.linha[4]);
    }
    m_idCliente = conta.idCliente;
    const TClienteCobranca cliente = LeClienteCobranca(m_conexao, conta.idCliente);
    if (!existe || !cliente.cadastro.existe) {
        // Customer 42 is shown as "Cliente código:000042", so the user can tell which record is
        // missing.
        lblSacado->setText(QStringLiteral("Cliente código:") +
                           QStringLiteral("%1").arg(conta.idCliente, 6, 10, QLatin1Char('0')));
        lblCnpj->clear();
        lblEndereco->setText(QStringLiteral("ENDEREÇO"));
        lblCep->setText(QStringLiteral("CEP"));
        lblCidade->setText(QStringLiteral("CIDADE"));
        lblUf->setText(QStringLiteral("UF"));
        return false;
    }
    lblSacado->setText(a.sSacado);
    lblCnpj->setText(!a.sCNPJ.isEmpty() ? a.sCNPJ : a.sCPF);
    // Trimming touches only the two ends. With RUA, A, 10, no complement and CENTRO the label
    // reads "RUA A 10 -CENTRO".
    lblEndereco->setText((a.sTipoLogradouro + u' ' + a.sLogradouro + u' ' + a.sNumero + u' ' +
                          a.sComplemento + u'-' + a.sBairro)
                             .trimmed());
    lblCep->setText(a.sCEP);
    lblCidade->setText(a.sMunicipio);
    lblUf->setText(a.sUF);
    return true;
}

void TFormBoletoDeCobranca::linhasInstrucao()
{
    const Conta conta = contaAtual();
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, Tag);
    const TCarteiraImpressao impressao = LeCarteiraImpressao(m_conexao, Tag);
    const auto [valor, vencimento] = TConsultasCobranca(m_conexao).ValorEVencimento(conta.idCtaRec);
    const TLinhasInstrucao l =
        LinhasInstrucaoCarteira(impressao.linha[0], impressao.linha[1], impressao.linha[2], valor,
                                carteira.MULTA, carteira.JUROS, vencimento, carteira.PROTESTO_DIAS);
    const QString linhas[3] = {l.linha1, l.linha2, l.linha3};
    // The lock is sticky: once one account locks the lines, they stay generated and disabled for
    // the following accounts until abre runs again.
    m_bloqueada = m_bloqueada || l.bloqueada;
    for (int i = 0; i < 3; ++i) {
        if (m_bloqueada || m_carregadas[i].isEmpty())
            EditInst[i]->setText(linhas[i]);
        else
            EditInst[i]->setText(m_carregadas[i]);
        EditInst[i]->setEnabled(!m_bloqueada);
    }
}

void TFormBoletoDeCobranca::move(bool proxima)
{
    if (!CDSContasReceber)
        return;
    // The cursor moves first, because both calls below read the account from the current row.
    proxima ? CDSContasReceber->next() : CDSContasReceber->prior();
    CarregaBoletoConta(false);
    linhasInstrucao();
}

void TFormBoletoDeCobranca::emitirTodosClick(bool desabilita)
{
    if (!CDSContasReceber || CDSContasReceber->isEmpty()) {
        shared::MostraMensagem(desabilita ? QStringLiteral("Nenhum documento encontrado")
                                          : QStringLiteral("Nenhum documento encontrado."),
                               MessageKind::Warning);
        return;
    }
    if (desabilita)
        BitBtnImprimirTodos->setEnabled(false);
    // A dataset with a single row skips the question, as there is nothing more to print than the
    // current document.
    if (CDSContasReceber->recordCount() > 1 &&
        shared::CaixaMensagem(QStringLiteral("Imprimir todos os boletos a partir do documento atual (") +
                                  Texto(*CDSContasReceber, "DOCUMENTO") + QStringLiteral(")?"),
                              QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    BitBtnImprimirClick(TModoEmissao::Todos);
}

// Composes the slips from the current row onwards into the dialog and, when registra is true,
// registers them. False means there is nothing to show or the registration failed; the caller then
// does not open the result.
bool TFormBoletoDeCobranca::compoe(TModoEmissao modo, QDialog &dialogo, bool registra)
{
    // Unchecked cast: the caller must pass a TformBoletoBancarioFast, as both callers here do.
    auto &form = static_cast<boleto::TformBoletoBancarioFast &>(dialogo);
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, Tag);
    const TCarteiraImpressao impressao = LeCarteiraImpressao(m_conexao, Tag);
    const TLinhaEmitenteWS emitente = LeEmitenteWS(m_conexao);
    // the banks whose boletos the composition registers through their own API (Inter, Cresol) take no web
    // service here
    const bankfiles::TBanco *banco =
        bankfiles::Banco(QStringLiteral("%1").arg(carteira.COD_BANCO.toInt(), 3, 10, QLatin1Char('0')));
    const bool apiPropria = banco && banco->Boleto.RegistroApi != bankfiles::TRegistroApiBoleto::Nenhum;
    std::unique_ptr<TBoletoWS> ws;
    // ws stays null for PDF generation, for other generation types and for banks with their own
    // API; each later web service step tests it.
    if (registra && carteira.TIPO_GERACAO == 1 && !apiPropria) {
        ws = std::make_unique<TBoletoWS>();
        // The hook runs before CriarBanco, so its settings are already in place when the bank data
        // is built.
        if (configuraWS)
            configuraWS(*ws);
        ws->CriarBanco(emitente, carteira);
    }
    bool ok = true;
    while (CDSContasReceber && !CDSContasReceber->eof()) {
        const Conta conta = contaAtual();
        if (modo != TModoEmissao::Marcadas || conta.marcado == QLatin1String("S")) {
            // The edits carry the texts into the slip, so they must be regenerated for this row
            // before being read below. Otherwise the slip would take the previous account's fine,
            // interest and due date wording.
            linhasInstrucao();
            TEscolhasBoleto escolhas;
            escolhas.textoInstrucoes =
                QStringList{EditInst[0]->text(), EditInst[1]->text(), EditInst[2]->text(),
                            EditInst[3]->text(), EditInst[4]->text()}
                    .join(u'\r');
            escolhas.localPagamento = EditLocalPagamento->text();
            escolhas.especie = EditEspecie->text();
            escolhas.aceite = EditAceite->text();
            boleto::TArgumentosBoleto a;
            // A row whose arguments cannot be built is skipped without stopping the run.
            if (ArgumentosBoletoConta(m_conexao, conta.idCtaRec, emitente, carteira, impressao, &escolhas,
                                      a)) {
                // A range run out midway: the boletos composed so far are still registered and shown.
                if (!form.PreparaBoletoFR(a)) {
                    ok = false;
                    break;
                }
                const boleto::TBoletoFR &b = form.boletos().back();
                // Only a slip that has no digitable line yet joins the web service batch. A
                // refusal here ends the whole run before anything is sent by EnviaRegistrosWS.
                if (ws && b.linhaDigitavel.isEmpty() && !ws->CriarBoleto(carteira, b))
                    return false;
            }
        }
        // Leaves before the cursor moves, so the issued account stays the current row.
        if (modo == TModoEmissao::Atual)
            break;
        // A record number that does not change after next() means the last row was reached.
        // Leaving here avoids issuing it twice and keeps its data in the labels.
        const int antes = CDSContasReceber->recNo();
        CDSContasReceber->next();
        if (CDSContasReceber->recNo() == antes)
            break;
        CarregaBoletoConta(false);
    }
    // The batch goes out once, after the loop. The button is disabled before sending and stays so
    // even if the sending fails, so a second click cannot repeat it.
    if (ws) {
        BitBtnImprimir->setEnabled(false);
        if (!EnviaRegistrosWS(m_conexao, *ws, carteira, form.composicao()))
            return false;
    }
    // If the run stopped early, the slips already composed still count: stopping at the third
    // leaves two and returns true, stopping at the first returns false.
    return ok || !form.boletos().empty();
}

// Checks first, then composes, then shows. A failed check or a refused confirmation closes the
// dialog through reject(), while a dataset without marked rows or a failed composition leaves it
// open.
void TFormBoletoDeCobranca::BitBtnImprimirClick(TModoEmissao modo)
{
    if (!CDSContasReceber || CDSContasReceber->isEmpty())
        return;
    bool ok = true;
    if (modo == TModoEmissao::Marcadas) {
        int marcadas = 0;
        bool diversos = false;
        // Counts over the whole dataset, since marked rows may lie before the current one. The
        // cursor then goes back to the first row, because compoe only walks forward.
        for (CDSContasReceber->first(); !CDSContasReceber->eof(); CDSContasReceber->next()) {
            const TContaEmissao c = ContaDaLinha(*CDSContasReceber);
            if (c.marcado != QLatin1String("S"))
                continue;
            ++marcadas;
            diversos = diversos || c.idCliente == 0;
        }
        CDSContasReceber->first();
        if (marcadas == 0) {
            shared::MostraMensagem(
                QStringLiteral("É necessário que as contas marcadas sejam exibidas no browse para "
                               "gerar os boletos. Verifique os filtros."),
                MessageKind::Information);
            return;
        }
        // One marked row without a customer stops the whole marked run, not just that row.
        // Clearing ok also skips the checks below, so no second message follows.
        if (diversos) {
            shared::MostraMensagem(
                QStringLiteral("Não é possível gerar boleto de cobrança para \"CLIENTES DIVERSOS\""),
                MessageKind::Warning);
            ok = false;
        }
    }
    // The scan above may have moved the cursor, so the labels are brought back in line with the
    // current row.
    CarregaBoletoConta(false);
    // The date comes through the database connection rather than from the workstation, whose clock
    // may differ.
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, u'D').toDateTime().date();
    ok = ok && VerificaContaAtual(contaAtual(), hoje);
    if (ok && modo != TModoEmissao::Marcadas) {
        std::vector<TContaEmissao> contas;
        const int atual = CDSContasReceber->recNo();
        // Record numbers start at 1 and the last one is included: at row 3 of 5, contas receives
        // rows 3, 4 and 5, and index 0 is the current account.
        for (int r = atual; r <= CDSContasReceber->recordCount(); ++r) {
            CDSContasReceber->setRecNo(r);
            contas.push_back(ContaDaLinha(*CDSContasReceber));
        }
        // compoe starts wherever the cursor stands; without this restore it would begin at the
        // last row.
        CDSContasReceber->setRecNo(atual);
        ok = VerificaContasSeguintes(contas, 0, modo == TModoEmissao::Atual);
    }
    if (!ok) {
        reject();
        return;
    }
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, Tag);
    // Asked only for wallets of the web service generation type, before anything is composed, so a
    // refusal leaves no slip behind.
    if (carteira.TIPO_GERACAO == 1 && !shared::ConfirmaNovoBoleto(contaAtual().idCtaRec)) {
        reject();
        return;
    }
    boleto::TformBoletoBancarioFast form(nullptr, &m_conexao);
    if (!compoe(modo, form, true))
        return; // told by the composition or the registration
    mostraFormBoleto(form);
}

// Returns the PDFs of the current row of contas without opening this dialog. The wallet comes from
// the receivable itself; if it has none, the list is empty and the form's state is untouched. The
// checks and questions of BitBtnImprimirClick are not run.
QStringList TFormBoletoDeCobranca::GerarPDFBoleto(ClientDataSet &contas)
{
    const TContaEmissao c = ContaDaLinha(contas);
    const std::optional<int> carteira = TConsultasCobranca(m_conexao).CarteiraDoBoleto(c.idCtaRec);
    if (!carteira)
        return {};
    Tag = *carteira;
    // The form keeps this pointer after returning, so the caller's dataset must outlive any
    // further use of the form.
    CDSContasReceber = &contas;
    m_aberto = false;
    abre();
    boleto::TformBoletoBancarioFast form(this, &m_conexao);
    // Passing false keeps the web service out, so making a PDF sends no registration batch.
    if (!compoe(TModoEmissao::Atual, form, false))
        return {};
    return form.GerarPDFs();
}

// Makes the dialog available by its name in the form registry; it must run before anyone asks for
// that name. The owner given to the factory becomes the Qt parent, which deletes the dialog with
// itself.
void InstalaFormularioBoletoCobranca()
{
    shared::RegistraFormulario(QStringLiteral("TFormBoletoDeCobranca"),
                               [](QWidget *dono) -> QWidget * { return new TFormBoletoDeCobranca(dono); });
}

} // namespace tavil::backoffice
