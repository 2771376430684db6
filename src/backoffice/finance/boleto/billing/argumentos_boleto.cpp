/*
 * Builds the record of arguments a boleto is composed from, for one receivable or for a group, and
 * sends collected titles to the bank. The wallet's print data is read first and passed in by the
 * caller; from it and the title's amount and due date come the instruction text and the defaults.
 * Those are merged with the issuer's row, the customer's address and the stored boleto numbers.
 * Registration is a separate last step that works on titles already gathered in the web service
 * object. Nothing is kept between calls: everything travels through parameters.
 */
#include "backoffice/finance/boleto/billing/argumentos_boleto.h"

#include "backoffice/finance/boleto/billing/cliente_cobranca.h"
#include "backoffice/finance/boleto/registration/resultados_ws.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Null and blank columns both come back as an empty string, so callers cannot tell them apart.
// Trimming also lets a flag such as MSG_DOC be compared exactly with one letter.
QString T(Query &q, const QString &campo)
{
    const auto &f = q.field(campo);
    return f.isNull() ? QString() : f.asString().trimmed();
}

// The beneficiary and the wallet's bank data.
void PreencheCedente(boleto::TArgumentosBoleto &a, const TLinhaEmitenteWS &emitente, const TLinhaCarteiraWS &carteira)
{
    a.sCedente = emitente.Nome;
    a.sCodAgencia = carteira.AGENCIA;
    a.sCodBanco = carteira.COD_BANCO;
    a.scodcedente = carteira.COD_CEDENTE;
    a.sCodConta = carteira.CONTA;
}

// The payer: its code with six digits and name, at the collection address when it has one.
void PreencheSacado(boleto::TArgumentosBoleto &a, const TClienteCobranca &cliente)
{
    // One address is taken whole. A collection address with an empty field is not completed from
    // the registration one, so the two never mix on a boleto.
    const TEnderecoCliente &e = cliente.cobranca.existe ? cliente.cobranca : cliente.cadastro;
    // Six digits is a minimum width: customer 42 gives "000042 " plus the name, while 1234567
    // keeps its seven digits. The name is appended with + rather than arg(), so a % in it stays
    // plain text.
    a.sSacado = QStringLiteral("%1").arg(cliente.idCliente, 6, 10, QLatin1Char('0')) + u' ' + cliente.nome;
    a.sTipoLogradouro = e.tipo;
    a.sLogradouro = e.logradouro;
    a.sComplemento = e.complemento;
    a.sNumero = e.numero;
    a.sBairro = e.bairro;
    a.sMunicipio = e.cidade;
    a.sUF = e.uf;
    a.sCEP = e.cep;
}

} // namespace

// The agent is 0 both for an account without one and for a wallet that LeCarteiraImpressao did not
// find, so either is refused while the parameter is "S". With any other parameter value nothing is
// checked or shown.
bool RecusaCarteiraSemAgente1601(platform::db::Connection &conexao, const TCarteiraImpressao &impressao)
{
    if (shared::LeParametro(conexao, QStringLiteral("GERAR_REGISTRO_1601")) != QLatin1String("S") ||
        impressao.idAgenteFinanceiro != 0)
        return false;
    shared::MostraMensagem(QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. O cadastro da "
                                          "conta bancária deve possuir agente financeiro associado, verifique."),
                           platform::MessageKind::Warning);
    return true;
}

TCarteiraImpressao LeCarteiraImpressao(platform::db::Connection &conexao, int idCtaCart)
{
    TCarteiraImpressao c;
    // The wallet needs its account link and its account to produce a row, because both are inner
    // joins. The bank is a left join: without it the row still comes and only nomeBanco is empty.
    // The coalesce turns a null agent into the 0 that RecusaCarteiraSemAgente1601 tests.
    Query q(conexao,
            QStringLiteral("select C.LINHAINST1, C.LINHAINST2, C.LINHAINST3, C.LINHAINST4, C.LINHAINST5, "
                           "C.LOCAL_PGTO, C.ACEITE, C.TEXTO_BANCO, C.ESPECIE, C.MSG_DOC, BS.NOME, "
                           "coalesce(BC.ID_AGENTE_FINANCEIRO, 0) as AGENTE from TB_BANCO_CARTEIRA C join "
                           "TB_BANCO_CTA_CART CC on CC.ID_CTA_CART = C.ID_CTA_CART join TB_BANCO_CTA BC on "
                           "BC.ID_CONTA = CC.ID_CONTA left join TB_BANCO_SIS BS on BS.ID_BANCO = BC.ID_BANCO "
                           "where C.ID_CTA_CART = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCtaCart);
    q.open();
    // An unknown wallet is not reported: the caller gets empty texts and agent 0.
    if (q.eof())
        return c;
    // The columns count from 1 and the array from 0, so linha[0] holds LINHAINST1 and linha[4]
    // holds LINHAINST5.
    for (int i = 0; i < 5; ++i)
        c.linha[i] = T(q, QStringLiteral("LINHAINST%1").arg(i + 1));
    c.localPagto = T(q, QStringLiteral("LOCAL_PGTO"));
    c.aceite = T(q, QStringLiteral("ACEITE"));
    c.textoBanco = T(q, QStringLiteral("TEXTO_BANCO"));
    c.especie = T(q, QStringLiteral("ESPECIE"));
    c.msgDoc = T(q, QStringLiteral("MSG_DOC"));
    c.nomeBanco = T(q, QStringLiteral("NOME"));
    c.idAgenteFinanceiro = q.field(QStringLiteral("AGENTE")).asInteger();
    return c;
}

TEscolhasBoleto EscolhasDaCarteira(const TLinhaCarteiraWS &carteira, const TCarteiraImpressao &impressao,
                                   platform::Currency valor, const QDate &vencimento)
{
    // Only the first three lines are worked out with the amount, fine, interest, due date and
    // protest days; the fourth and fifth go out as stored in the wallet.
    const TLinhasInstrucao l =
        LinhasInstrucaoCarteira(impressao.linha[0], impressao.linha[1], impressao.linha[2], valor,
                                carteira.MULTA, carteira.JUROS, vencimento, carteira.PROTESTO_DIAS);
    // Empty lines are joined too, so the text has four CRs in every case and each line keeps its
    // position. The values fill TEscolhasBoleto by position, so their order must follow its
    // fields.
    return {QStringList{l.linha1, l.linha2, l.linha3, impressao.linha[3], impressao.linha[4]}.join(u'\r'),
            impressao.localPagto, impressao.especie, impressao.aceite};
}

// On false, `argumentos` is left as the caller passed it. A null `escolhas` means the wallet's
// defaults; otherwise its four values replace them as a whole, even where one is empty.
bool ArgumentosBoletoConta(platform::db::Connection &conexao, int idCtaRec, const TLinhaEmitenteWS &emitente,
                           const TLinhaCarteiraWS &carteira, const TCarteiraImpressao &impressao,
                           const TEscolhasBoleto *escolhas, boleto::TArgumentosBoleto &a)
{
    // Left joins keep the receivable when it has no boleto or customer row yet; the bank numbers
    // or the contact data are then empty strings.
    Query r(conexao, QStringLiteral(
                         "select V.ID_CLIENTE, V.DT_EMISSAO, V.DOCUMENTO, V.VLR_CTAREC, V.DT_VENCTO, "
                         "V.INV_REFERENCIA, V.CPF, V.CNPJ, B.NOSSO_NUM, B.CODIGO_BARRAS, B.LINHA_DIGITAVEL, "
                         "B.ID_CTA_CART, C.EMAIL_CONT, C.DDD_CELUL, C.FONE_CELUL from V_CONTAS_RECEBER V "
                         "left join TB_CTAREC_BOLETO B on B.ID_CTAREC = V.ID_CTAREC left join V_CLIENTES C "
                         "on C.ID_CLIENTE = V.ID_CLIENTE where V.ID_CTAREC = :ID"));
    r.param(QStringLiteral("ID")).setInteger(idCtaRec);
    r.open();
    if (r.eof())
        return false;
    const TClienteCobranca cliente =
        LeClienteCobranca(conexao, r.field(QStringLiteral("ID_CLIENTE")).asInteger());
    const platform::Currency valor = r.field(QStringLiteral("VLR_CTAREC")).asCurrency();
    const QDate vencimento = r.field(QStringLiteral("DT_VENCTO")).asDate();
    const TEscolhasBoleto padrao = EscolhasDaCarteira(carteira, impressao, valor, vencimento);
    // Both sides are existing objects, so x refers to one of them without a copy; padrao must
    // therefore stay alive until the end of the function.
    const TEscolhasBoleto &x = escolhas ? *escolhas : padrao;
    // The reset clears what an earlier receivable left when the caller reuses one record in a
    // loop.
    a = {};
    PreencheCedente(a, emitente, carteira);
    a.dtDocumento = r.field(QStringLiteral("DT_EMISSAO")).asDate();
    a.sNumeroDocumento = T(r, QStringLiteral("DOCUMENTO"));
    PreencheSacado(a, cliente);
    a.sTextoCedente = x.textoInstrucoes;
    a.rValorTitulo = valor;
    a.dtVencimento = vencimento;
    a.sLocalPagamento = x.localPagamento;
    a.sCPF = shared::ApenasNumeros(T(r, QStringLiteral("CPF")));
    a.sCNPJ = shared::ApenasNumeros(T(r, QStringLiteral("CNPJ")));
    a.iid_carteira = carteira.ID_CTA_CART;
    a.sinv_referencia = T(r, QStringLiteral("INV_REFERENCIA"));
    a.iid_ctarec = idCtaRec;
    a.sEspecieDoc = x.especie;
    a.sAceite = x.aceite;
    a.sEspecie = QStringLiteral("R$");
    a.sEmail_enviar = T(r, QStringLiteral("EMAIL_CONT"));
    a.sTexto_Banco = impressao.textoBanco;
    a.sNossoNumero = T(r, QStringLiteral("NOSSO_NUM"));
    a.sCodBarras = T(r, QStringLiteral("CODIGO_BARRAS"));
    a.sLinhaDigitavel = T(r, QStringLiteral("LINHA_DIGITAVEL"));
    a.bMostrarMsgDoc = impressao.msgDoc == QLatin1String("A");
    a.bWebService = carteira.TIPO_GERACAO == 1;
    a.ADddCelul = T(r, QStringLiteral("DDD_CELUL"));
    a.AFoneCelul = T(r, QStringLiteral("FONE_CELUL"));
    return true;
}

// No existence check is made here: the figures and bank numbers are taken from `grupo` as given,
// and only the payer and the contact data are read from the database.
boleto::TArgumentosBoleto ArgumentosBoletoAgrupamento(platform::db::Connection &conexao, const TGrupoBoleto &grupo,
                                                      const TLinhaEmitenteWS &emitente,
                                                      const TLinhaCarteiraWS &carteira,
                                                      const TCarteiraImpressao &impressao)
{
    const TClienteCobranca cliente = LeClienteCobranca(conexao, grupo.idCliente);
    Query c(conexao, QStringLiteral("select EMAIL_CONT, DDD_CELUL, FONE_CELUL from V_CLIENTES where "
                                    "ID_CLIENTE = :ID"));
    c.param(QStringLiteral("ID")).setInteger(grupo.idCliente);
    c.open();
    // The test on eof keeps fields from being read when the customer has no row. The lambda holds
    // the query by reference, so it is usable only while c lives.
    const auto contato = [&c](const char *campo) {
        return c.eof() ? QString() : T(c, QString::fromLatin1(campo));
    };
    // Amount and due date are the group's own, so a fine or interest in the lines refers to the
    // whole group and not to one of its receivables.
    const TEscolhasBoleto linhas = EscolhasDaCarteira(carteira, impressao, grupo.valor, grupo.vencimento);
    boleto::TArgumentosBoleto a;
    PreencheCedente(a, emitente, carteira);
    a.dtDocumento = grupo.emissao;
    a.sNumeroDocumento = grupo.documento;
    PreencheSacado(a, cliente);
    a.sTextoCedente = linhas.textoInstrucoes;
    a.rValorTitulo = grupo.valor;
    a.dtVencimento = grupo.vencimento;
    a.sLocalPagamento = impressao.localPagto;
    a.sCPF = shared::ApenasNumeros(cliente.cpf);
    a.sCNPJ = shared::ApenasNumeros(cliente.cnpj);
    a.iid_carteira = carteira.ID_CTA_CART;
    // The field carries the group's id here, not a receivable's. The bGrupo flag that
    // EnviaRegistrosWS passes on tells the storing step which of the two it has.
    a.iid_ctarec = grupo.idRecAgrupa;
    a.bNossoNumeroCaixa17Posicoes = false;
    a.sEspecieDoc = QStringLiteral("DM");
    a.sAceite = impressao.aceite;
    a.sEspecie = QStringLiteral("R$");
    a.sEmail_enviar = contato("EMAIL_CONT");
    a.sNossoNumero = grupo.nossoNumero;
    a.sCodBarras = grupo.codigoBarras;
    a.sLinhaDigitavel = grupo.linhaDigitavel;
    a.bMostrarMsgDoc = impressao.msgDoc == QLatin1String("A");
    a.bWebService = carteira.TIPO_GERACAO == 1;
    a.ADddCelul = contato("DDD_CELUL");
    a.AFoneCelul = contato("FONE_CELUL");
    return a;
}

// With no titles collected, the result is true and the bank is not called. Storing comes after
// sending because it saves what the sending brought back into `ws`. Only exceptions derived from
// std::exception become false; others reach the caller.
bool EnviaRegistrosWS(platform::db::Connection &conexao, TBoletoWS &ws, const TLinhaCarteiraWS &carteira,
                      boleto::TComposicaoBoleto &composicao)
{
    if (ws.QtdeBoletos() == 0)
        return true;
    try {
        ws.Enviar();
    } catch (const std::exception &) {
        return false; // told by the registration; nothing stored
    }
    return GravaRegistrosWS(conexao, ws, carteira, composicao.boletos(), composicao.cnpjEmitente(),
                            composicao.bGrupo)
        .ok();
}

} // namespace tavil::backoffice
