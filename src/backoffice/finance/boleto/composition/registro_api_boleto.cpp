/*
 * Registers a boleto at the bank and keeps the answer, with one path for Cresol and one for Inter.
 * Both read the wallet's API data, authenticate, fill the request from the arguments, post it and
 * hand the returned number, line and bar code to GravaRegistroBoleto. That method updates the
 * boleto in memory first and then writes the database in one transaction. Saving is the last step,
 * so a false result can also come after the bank has accepted the title. The waiting popup is tied
 * to a scope, so early returns close it too.
 */
#include "backoffice/finance/boleto/composition/composicao_boleto.h"

#include <optional>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

// The registrations of a boleto being composed through the Cresol and Inter APIs, and the storage of the
// bank's answer.
namespace tavil::backoffice::boleto {

using platform::MessageKind;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using shared::ApenasNumeros;
using shared::MostraMensagem;

namespace {

const QString kFalhaGravacao = QStringLiteral("Não foi possível gravar o boleto de cobrança!");

QString DocumentoDoPagador(const TArgumentosBoleto &a)
{
    // The CPF wins when both documents are filled; the CNPJ is read only when the CPF is empty.
    return ApenasNumeros(a.sCPF.isEmpty() ? a.sCNPJ : a.sCPF);
}

// Shows the popup for the life of the scope.
class Aguarde
{
public:
    // Keeps its own copy of the closing callback, so the destructor does not need the composition
    // object. Either callback may be unset, and then that half does nothing.
    Aguarde(const TComposicaoBoleto &c, const QString &mensagem) : m_fecha(c.fechaAguarde)
    {
        if (c.mostraAguarde)
            c.mostraAguarde(mensagem);
    }
    ~Aguarde()
    {
        if (m_fecha)
            m_fecha();
    }
    // A copy would call the closing callback a second time, so copying is forbidden.
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    std::function<void()> m_fecha;
};

} // namespace

// Fills `b` before touching the database, so after a false result `b` still carries the new
// number, bar code and line. Database errors end here as false; the callers show the message.
bool TComposicaoBoleto::GravaRegistroBoleto(TBoletoFR &b, const QString &banco, const QString &nossoNumero,
                                            const QString &idBanco, const QString &linhaDigitavel,
                                            const QString &codigoBarras)
{
    b.nossoNumero = nossoNumero;
    TRegistroBoleto r = RegistroDoBoleto(b, {}, {}, {});
    // The bank must be set before the number is formatted, because FormataNossoNumero picks its
    // rule by the first three characters of `banco`.
    r.banco = banco;
    b.nossoNumeroFormatado = FormataNossoNumero(r);
    b.codigoBarra = codigoBarras;
    b.linhaDigitavel = linhaDigitavel;
    try {
        Transaction t(m_conexao);
        // The number and the bank's answer share transaction `t`, so they are committed together
        // or not at all. With `bGrupo` set, `b.idCtaRec` is the key of the group row
        // (ID_RECAGRUPA) rather than of a single title (ID_CTAREC).
        const bool gravado =
            bGrupo ? shared::GravaNossoNumeroAgrupado(m_conexao, nossoNumero, b.idCtaCart, b.idCtaRec, &t)
                   : shared::GravaNossoNumero(m_conexao, nossoNumero, b.idCtaCart, b.idCtaRec, &t);
        if (!gravado)
            return false;
        // the bank's answer on the title, or on the group of titles it bills together
        Query q(
            m_conexao,
            bGrupo
                ? QStringLiteral("update TB_CTAREC_AGRUPA_BOLETO set LINHA_DIGITAVEL = :LINHA, "
                                 "CODIGO_BARRAS = :CODIGO, INV_TRANSMIT = 'S', DT_TRANSMIT = current_date, "
                                 "ID_UNICO = :UNICO where ID_RECAGRUPA = :ID")
                : QStringLiteral("update TB_CTAREC_BOLETO set LINHA_DIGITAVEL = :LINHA, CODIGO_BARRAS = "
                                 ":CODIGO, INV_TRANSMIT = 'S', DT_TRANSMIT = current_date, ID_UNICO = "
                                 ":UNICO where ID_CTAREC = :ID"),
            &t);
        q.param(QStringLiteral("LINHA")).setString(linhaDigitavel);
        q.param(QStringLiteral("CODIGO")).setString(codigoBarras);
        q.param(QStringLiteral("UNICO")).setString(idBanco);
        q.param(QStringLiteral("ID")).setInteger(b.idCtaRec);
        q.execute();
        t.commit();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

bool TComposicaoBoleto::RegistraBoletoCresol(TBoletoFR &b, const TArgumentosBoleto &a)
{
    const TDadosCarteira dados = LeDadosCarteiraAPI(a.iid_carteira);
    Aguarde aguarde(*this, QStringLiteral("Gerando Boleto via API...Documento ") + a.sNumeroDocumento);
    // A configuration callback, when set, replaces the database parameters entirely; they are not
    // read in that case.
    shared::ConfiguracaoCresol config =
        configuracaoCresol ? configuracaoCresol()
                           : shared::LeConfiguracaoCresol(
                                 shared::LeParametro(m_conexao, QStringLiteral("CRESOL_API_HOMOLOG")) == u"S",
                                 shared::LeParametro(m_conexao, QStringLiteral("LOG_CRESOL_API")) == u"S");
    shared::TClasseBancoCresol cresol(config);
    cresol.username = dados.clientId;
    cresol.password = dados.clientSecret;
    if (!cresol.auth()) {
        MostraMensagem(
            QStringLiteral("Não foi possível autenticar com a API Cresol.\r\rMensagem original: ") +
                cresol.responseError,
            MessageKind::Information);
        return false;
    }
    auto &t = cresol.titulos;
    // Clears the title so that a field not assigned below keeps its default value.
    t = {};
    t.idEmissao = 2;
    t.valorMulta = dados.multa;
    t.valorJuros = dados.juros;
    t.TiposJurosMulta();
    t.status = QStringLiteral("EM_ABERTO");
    t.numeroDocumento = a.sNumeroDocumento;
    t.valorNominal = a.rValorTitulo;
    t.dtVencimento = a.dtVencimento.toString(QStringLiteral("yyyy-MM-dd"));
    t.dtDocumento = a.dtDocumento.toString(QStringLiteral("yyyy-MM-dd"));
    t.docPagador = DocumentoDoPagador(a);
    // The type follows from the length of the digits: 11 digits (a CPF) give 0, and any other
    // length, even an empty document, gives 1.
    t.tipoPagador = t.docPagador.size() == 11 ? 0 : 1;
    t.pagadorNome = NomeSacadoBoleto(a.sSacado);
    t.pagadorEndereco = a.sTipoLogradouro + u' ' + a.sLogradouro;
    t.pagadorEnderecoNumero = a.sNumero;
    t.pagadorBairro = a.sBairro;
    t.pagadorCep = ApenasNumeros(a.sCEP);
    t.pagadorCidade = a.sMunicipio;
    t.pagadorUf = a.sUF;
    // Zero days means no such instruction, so it is sent as empty text and not as "0". The protest
    // days below follow the same rule.
    t.nrDiasNegativacaoSerasa = dados.diasNegativar == 0 ? QString() : QString::number(dados.diasNegativar);
    t.nrProtestoDias = dados.diasProtesto == 0 ? QString() : QString::number(dados.diasProtesto);
    if (!cresol.postTitulos()) {
        MostraMensagem(
            QStringLiteral("Não foi possível registrar o boleto pela API Cresol.\r\rMensagem original: ") +
                cresol.responseError,
            MessageKind::Information);
        return false;
    }
    // An accepted post without a number counts as not registered: there is nothing to save, and
    // this method shows no message for it.
    if (cresol.titulos.nossoNumero == 0)
        return false;
    // The line is stored as digits only, while the bar code is stored as the API gave it.
    if (!GravaRegistroBoleto(b, QStringLiteral("133"), QString::number(cresol.titulos.nossoNumero),
                             cresol.titulos.id, ApenasNumeros(cresol.titulos.linhaDigitavel),
                             cresol.titulos.codigoBarras)) {
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        return false;
    }
    return true;
}

bool TComposicaoBoleto::RegistraBoletoInter(TBoletoFR &b, const TArgumentosBoleto &a)
{
    const TDadosCarteira dados = LeDadosCarteiraAPI(a.iid_carteira);
    shared::TBancoInter inter(configuracaoInter ? configuracaoInter() : shared::LeConfiguracaoInter());
    // Runs before the popup opens, so a failed validation returns without showing it.
    if (!inter.FazValidacoes())
        return false;
    // Held in an optional so that the popup can be closed before the end of the method, as the
    // token failure below does ahead of its message.
    std::optional<Aguarde> aguarde;
    aguarde.emplace(*this, QStringLiteral("Comunicando com a API..."));
    inter.ClientID = dados.clientId;
    inter.ClientSecret = dados.clientSecret;
    inter.GetToken();
    if (inter.Token.isEmpty()) {
        aguarde.reset();
        MostraMensagem(QStringLiteral("Erro ao obter token."), MessageKind::Information);
        return false;
    }
    inter.SeuNumero = a.sNumeroDocumento;
    inter.ValorNominal = a.rValorTitulo.toDouble();
    inter.DataVencimento = a.dtVencimento;
    inter.CpfCnpj = DocumentoDoPagador(a);
    inter.TipoPessoa = inter.CpfCnpj.size() == 11 ? QStringLiteral("FISICA") : QStringLiteral("JURIDICA");
    inter.Nome = NomeSacadoBoleto(a.sSacado);
    inter.Endereco = a.sTipoLogradouro + u' ' + a.sLogradouro;
    inter.Numero = a.sNumero;
    inter.Complemento = a.sComplemento;
    inter.Bairro = a.sBairro;
    inter.Cidade = a.sMunicipio;
    inter.UF = a.sUF;
    inter.CEP = ApenasNumeros(a.sCEP);
    inter.Email = a.sEmail_enviar;
    inter.TaxaDesconto = 0;
    // The fine starts the day after the due date: due on 10/03, fined from 11/03.
    inter.DtMulta = a.dtVencimento.addDays(1);
    inter.TaxaMulta = dados.multa.toDouble();
    inter.TaxaMora = dados.juros.toDouble();
    inter.PostBoleto();
    // The returned number is the sign of success here, so a post that leaves it empty ends as not
    // registered and nothing is saved.
    if (inter.NossoNumero.isEmpty())
        return false;
    if (!GravaRegistroBoleto(b, QStringLiteral("077"), inter.NossoNumero, QString(), inter.LinhaDigitavel,
                             inter.CodigoBarras)) {
        MostraMensagem(kFalhaGravacao, MessageKind::Information);
        return false;
    }
    return true;
}

} // namespace tavil::backoffice::boleto
