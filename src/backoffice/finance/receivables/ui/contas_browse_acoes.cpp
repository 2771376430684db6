#include "backoffice/finance/receivables/ui/contas_browse_acoes.h"

#include <memory>
#include <stdexcept>

#include <QDialog>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/boleto/billing/ui/boleto_cobranca_form.h"
#include "backoffice/finance/receivables/alteracao_contas.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/registro_contato.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/ui/message_templates_forms.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/ui/custom_dialog.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

struct TModuloContas
{
    const char *chave;     // the key column of the list
    const char *formulario; // the record form
    const char *estorno;    // the reversal form
    const char *tipoBaixa;  // the latest settlement's kind
};

const TModuloContas kReceber{"ID_CTAREC", "TFormCadCtasReceber", "TFormEstornoRecebimento", "TIP_RECBTO"};
const TModuloContas kPagar{"ID_CTAPAG", "TFormCadCtasPagar", "TFormEstornoPagamento", "TIP_PAGTO"};

const platform::dataset::Field *campo(const TFormBrowse &janela, const char *nome)
{
    if (!janela.cdsModulo.active() || janela.cdsModulo.isEmpty())
        return nullptr;
    const platform::dataset::Field *f = janela.cdsModulo.findField(QLatin1String(nome));
    return f && !f->isNull() ? f : nullptr;
}

int inteiro(const TFormBrowse &janela, const char *nome)
{
    const auto *f = campo(janela, nome);
    return f ? int(f->asInteger()) : 0;
}

QString texto(const TFormBrowse &janela, const char *nome)
{
    const auto *f = campo(janela, nome);
    return f ? f->asString().trimmed() : QString();
}

// The record form made by the registry, its properties set, shown modally; -1 when it is not installed
// (the user told).
int abreModal(TFormBrowse &janela, const char *classe, const QVariantMap &propriedades)
{
    const QString nome = QLatin1String(classe);
    if (!shared::FormularioInstalado(nome)) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return -1;
    }
    std::unique_ptr<QWidget> form(shared::CriaFormulario(nome, &janela));
    if (!form)
        return -1;
    for (auto i = propriedades.cbegin(); i != propriedades.cend(); ++i)
        form->setProperty(i.key().toLatin1().constData(), i.value());
    auto *dialogo = qobject_cast<QDialog *>(form.get());
    return dialogo ? dialogo->exec() : 0;
}

// "Novo": the form in new mode; after each OK the list is read again and a new one opens at once.
void novo(TFormBrowse &janela, const TModuloContas &m)
{
    while (abreModal(janela, m.formulario, {{QStringLiteral("Tag"), 0}}) == QDialog::Accepted)
        janela.menuContexto->AtualizaListaMantendoPosicao();
    janela.menuContexto->AtualizaListaMantendoPosicao();
}

// The question of a received or paid account; Yes opens its reversal (the supervisor asked when the
// store wants it), then the list is read again.
void ofereceEstorno(TFormBrowse &janela, const TModuloContas &m, const contas::TDecisaoAlteracao &d)
{
    if (shared::CaixaMensagem(d.mensagem, QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return;
    if (!shared::FormularioInstalado(QLatin1String(m.estorno))) {
        shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return;
    }
    EstornoDoBrowse(janela, QLatin1String(m.tipoBaixa), [&m, &d](QWidget *dono) -> std::unique_ptr<QDialog> {
        QWidget *w = shared::CriaFormulario(QLatin1String(m.estorno), dono);
        w->setProperty("sDocumento", d.documento);
        auto *dialogo = qobject_cast<QDialog *>(w);
        if (!dialogo) {
            delete w;
            return std::make_unique<QDialog>(dono);
        }
        return std::unique_ptr<QDialog>(dialogo);
    });
}

void executa(TFormBrowse &janela, const TModuloContas &m, const contas::TDecisaoAlteracao &d, int id)
{
    switch (d.acao) {
    case contas::TAcaoAlteracao::Recusa:
        shared::MostraMensagem(d.mensagem, MessageKind::Warning);
        return;
    case contas::TAcaoAlteracao::OfereceEstorno:
        ofereceEstorno(janela, m, d);
        return;
    case contas::TAcaoAlteracao::ConverteFixa:
        if (!ExecutaManipuladorBrowse(QStringLiteral("mniConverterContaFixaClick"), janela))
            shared::MostraMensagem(shared::kTextoNaoDisponivel, MessageKind::Information);
        return;
    case contas::TAcaoAlteracao::Formulario:
        if (abreModal(janela, m.formulario, {{QStringLiteral("Tag"), 1}, {QStringLiteral("idConta"), id}}) >= 0)
            janela.menuContexto->AtualizaListaMantendoPosicao();
        return;
    }
}

void alteraReceber(TFormBrowse &janela)
{
    const int id = inteiro(janela, kReceber.chave);
    if (id <= 0)
        return;
    executa(janela, kReceber,
            contas::DecideAlteracaoContaReceber(*shared::ConexaoPrincipal, id, PerfilCompleto(janela.FPermissaoUsuario)),
            id);
}

void alteraPagar(TFormBrowse &janela)
{
    const int id = inteiro(janela, kPagar.chave);
    if (id <= 0)
        return;
    contas::TLinhaContaPagar linha;
    linha.documento = texto(janela, "DOCUMENTO");
    linha.tipoPagamento = texto(janela, "TIP_PAGTO");
    linha.tipoConta = texto(janela, "TIP_CTAPAG");
    linha.idFornecedor = inteiro(janela, "ID_FORNEC");
    if (const auto *f = campo(janela, "VLR_PAGTO"))
        linha.valorPago = f->asCurrency();
    executa(janela, kPagar,
            contas::DecideAlteracaoContaPagar(*shared::ConexaoPrincipal, linha, PerfilCompleto(janela.FPermissaoUsuario)),
            id);
}

// "Enviar e-mail para:": the receivables' template (the list shown when none is preselected), its subject and
// body filled from the current receivable, the PDF of its stored boleto attached, sent to the customer.
void emailConta(TFormBrowse &janela)
{
    const int id = inteiro(janela, kReceber.chave);
    if (id <= 0)
        return;
    auto &conexao = *shared::ConexaoPrincipal;
    const shared::TSelecaoEmail modelo = shared::EscolheModeloEmail(&janela, shared::tmsContaReceber, &conexao);
    if (modelo.assunto.isEmpty() && modelo.corpo.isEmpty())
        return;
    const cobranca::TContaRegistro conta = cobranca::CarregaContaRegistro(conexao, id);
    if (conta.idCtarec <= 0)
        return;
    shared::TEmailData email = cobranca::EmailCobrancaConta(conexao, conta, modelo.assunto, modelo.corpo);
    {
        TFormBoletoDeCobranca boleto(nullptr, &conexao);
        email.Attachment = boleto.GerarPDFBoleto(janela.cdsModulo);
    }
    try {
        shared::TEmail(conexao, email, conta.idCliente);
    } catch (const std::exception &e) { // the desktop's mail client could not be opened
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Warning);
    }
}

// "Enviar SMS para:" -> "Cliente": the reminder of an account with nothing received.
void smsConta(TFormBrowse &janela)
{
    const int id = inteiro(janela, kReceber.chave);
    if (id <= 0)
        return;
    if (const auto *f = campo(janela, "VLR_RECEBIDO"); f && !f->asCurrency().isZero()) {
        shared::MostraMensagem(QStringLiteral("Conta já recebida ou cancelada"), MessageKind::Information);
        return;
    }
    auto &conexao = *shared::ConexaoPrincipal;
    const cobranca::TContaRegistro conta = cobranca::CarregaContaRegistro(conexao, id);
    if (conta.idCtarec > 0)
        cobranca::LembreteSMSConta(conexao, conta, conta.documento);
}

// "Recibo": the receipts of every listed account or of the current one (the amount received or paid, else
// the account's); the list comes back to the row that was current. Receivables' 80-column receipts come
// out one by one, 1.5 s apart.
void recibos(TFormBrowse &janela, bool receber)
{
    auto &ds = janela.cdsModulo;
    if (!ds.active() || ds.isEmpty())
        return;
    const int escolha = shared::DialogoPersonalizado(
        QStringLiteral("Informe quais recibos devem ser impressos:"), shared::mtConfirmation,
        shared::mbYes | shared::mbNo | shared::mbCancel, QStringLiteral("Impressão de recibos"),
        {QStringLiteral("Todos"), QStringLiteral("Conta Atual"), QStringLiteral("Cancelar")});
    if (escolha != platform::AnswerYes && escolha != platform::AnswerNo)
        return;
    ds.fetchAll();
    // the account of row `r` of the list
    const auto daLinha = [&ds, receber](int r) {
        const auto valor = [&ds, r](const char *nome) {
            const platform::dataset::Field *f = ds.findField(QLatin1String(nome));
            return f ? ds.valueAt(r, f->index()) : QVariant();
        };
        contas::TReciboLista c;
        c.pessoa = valor("NOME").toString().trimmed();
        if (!receber)
            c.idPessoa = valor("ID_FORNEC").toInt();
        c.documento = valor("DOCUMENTO").toString().trimmed();
        c.historico = valor("HISTORICO").toString().trimmed();
        const QVariant data = valor(receber ? "DT_BAIXA" : "DT_PAGTO");
        c.data = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
        const auto dinheiro = [](const QVariant &v) {
            if (!v.isValid() || v.isNull())
                return platform::Currency();
            return v.metaType() == QMetaType::fromType<platform::Currency>() ? v.value<platform::Currency>()
                                                                            : platform::Currency::fromDouble(v.toDouble());
        };
        const platform::Currency feito = dinheiro(valor(receber ? "VLR_RECEBIDO" : "VLR_PAGTO"));
        c.valor = feito > platform::Currency() ? feito : dinheiro(valor(receber ? "VLR_CTAREC" : "VLR_CTAPAG"));
        return c;
    };
    std::vector<contas::TReciboLista> lista;
    if (escolha == platform::AnswerNo) {
        lista.push_back(daLinha(ds.recNo() - 1));
    } else {
        for (int r = 0; r < ds.recordCount(); ++r)
            lista.push_back(daLinha(r));
    }
    contas::ImprimeRecibosLista(*shared::ConexaoPrincipal,
                                receber ? contas::TTipoRecibo::trecContaReceber : contas::TTipoRecibo::trecContaPagar,
                                lista, [] { platform::sleepFor(std::chrono::milliseconds(1500)); });
}

// "Converter Conta Fixa em Conta a Pagar": the record form turns the fixed bill's occurrence into a payable.
void converteFixa(TFormBrowse &janela)
{
    const int id = inteiro(janela, kPagar.chave);
    if (id <= 0 || texto(janela, "TIP_CTAPAG") != QLatin1String("F"))
        return;
    const auto *vencimento = campo(janela, "DT_VENCTO");
    const QString recusa =
        contas::RecusaConversaoContaFixa(*shared::ConexaoPrincipal, id, vencimento ? vencimento->asDate() : QDate());
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Warning);
        return;
    }
    if (abreModal(janela, kPagar.formulario, {{QStringLiteral("Tag"), 20}, {QStringLiteral("idConta"), id}}) >= 0)
        janela.menuContexto->AtualizaListaMantendoPosicao();
}

// "Converter este agendamento em Conta": the record form turns the scheduled payable into a payable (Tag
// 11), then the list is read again. The row's kind is checked again at the click.
void converteAgendamento(TFormBrowse &janela)
{
    const int id = inteiro(janela, kPagar.chave);
    if (id <= 0 || texto(janela, "TIP_CTAPAG") != QLatin1String("A"))
        return;
    if (abreModal(janela, kPagar.formulario,
                  {{QStringLiteral("Tag"), 11}, {QStringLiteral("idConta"), id}}) >= 0)
        janela.menuContexto->AtualizaListaMantendoPosicao();
}

} // namespace

void InstalaAcoesRegistroContas()
{
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoCtasReceberClick"),
                              [](TFormBrowse &janela) { novo(janela, kReceber); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarCtasReceberClick"), alteraReceber);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovoCtasPagarClick"),
                              [](TFormBrowse &janela) { novo(janela, kPagar); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarCtasPagarClick"), alteraPagar);
    RegistraManipuladorBrowse(QStringLiteral("mniConverterContaFixaClick"), converteFixa);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemConverterClick"), converteAgendamento);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemEmailparaReceberClick"), emailConta);
    RegistraManipuladorBrowse(QStringLiteral("MenuItemSMSparaUmClienteReceberClick"), smsConta);
    RegistraManipuladorBrowse(QStringLiteral("ReciboFastClick"), [](TFormBrowse &janela) { recibos(janela, true); });
    RegistraManipuladorBrowse(QStringLiteral("ReciboPagarClick"), [](TFormBrowse &janela) { recibos(janela, false); });
}

} // namespace tavil::backoffice
