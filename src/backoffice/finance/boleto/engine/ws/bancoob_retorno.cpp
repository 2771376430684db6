/*
 * Reads Sicoob's JSON answer into the return object that the rest of the engine consults.
 * LerRetorno records the exchange, then gathers refusals from the several places where the answer
 * can carry them, and stops there if it finds one. Otherwise the configured operation picks the
 * reader: LeInclusao for a registration, LeConsulta for a status query. Its result tells whether
 * the answer could be read, not whether the bank accepted the title, so callers must also look at
 * ListaRejeicao.
 */
#include "backoffice/finance/boleto/engine/ws/bancoob.h"
#include "backoffice/finance/boleto/engine/ws/ws_json.h"

namespace tavil::backoffice::boleto {

using namespace ws_json;

platform::Currency ValorDoHistoricoSicoob(const QString &descricao)
{
    const qsizetype marca = descricao.indexOf(QStringLiteral("R$"));
    if (marca < 0)
        return platform::Currency();
    QString numero = descricao.mid(marca + 2).trimmed();
    const qsizetype ultima = std::max(numero.lastIndexOf(u'.'), numero.lastIndexOf(u','));
    if (ultima >= 0) {
        QString inteira = numero.left(ultima);
        inteira.remove(u'.').remove(u',');
        numero = inteira + u'.' + numero.mid(ultima + 1);
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    platform::Currency resultado;
    // Words after the amount make the conversion fail, which gives 0 just as a missing "R$" does.
    if (!ok || !platform::Currency::tryFromDouble(valor, &resultado))
        return platform::Currency();
    return resultado;
}

namespace {

// Fills both IDBoleto and TituloRet, since the same barcode, typed line and number are kept in
// each.
void LeInclusao(const Json &boleto, TFscBoletoDadosRet &d)
{
    TFscBoletoTituloRet &t = d.TituloRet;
    d.IDBoleto.CodBarras = Texto(boleto, "codigoBarras");
    d.IDBoleto.LinhaDig = Texto(boleto, "linhaDigitavel");
    d.IDBoleto.NossoNum = Texto(boleto, "nossoNumero");
    d.IDBoleto.URLPDF = Texto(boleto, "pdfBoleto");
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NossoNumero = d.IDBoleto.NossoNum;
    t.Contrato = Texto(boleto, "numeroContrato");
    // TFscTitulo::QrCode takes its payload from this field when the return object is the title's
    // own RetornoWeb.
    t.emv = Texto(boleto, "qrCode");
    t.UrlPix = t.emv;
    t.Vencimento = Data(boleto, "dataVencimento");
    t.NossoNumero = Texto(boleto, "nossoNumero");
    t.EspecieDoc = Texto(boleto, "especieDocumento");
    t.DataDocumento = Data(boleto, "dataEmissao");
    t.ValorDocumento = Moeda(boleto, "valor");
    t.ValorDesconto = Moeda(boleto, "valorPrimeiroDesconto");
    t.NumeroDocumento = Texto(boleto, "seuNumero");
    t.SeuNumero = Texto(boleto, "identificacaoBoletoEmpresa").trimmed();
}

void LeConsulta(const Json &r, TFscBoletoRetornoWS &retorno)
{
    TFscBoletoDadosRet &d = retorno.DadosRet;
    TFscBoletoTituloRet &t = d.TituloRet;
    d.IDBoleto.CodBarras = Texto(r, "codigoBarras");
    d.IDBoleto.LinhaDig = Texto(r, "linhaDigitavel");
    d.IDBoleto.NossoNum = Texto(r, "nossoNumero");
    t.NossoNumero = d.IDBoleto.NossoNum;
    retorno.indicadorContinuidade = false;
    t.Vencimento = Data(r, "dataVencimento");
    t.ValorDocumento = Moeda(r, "valor");
    t.EspecieDoc = Texto(r, "especieDocumento");
    t.Contrato = Texto(r, "numeroContrato");
    const platform::Currency multa = Moeda(r, "valorMulta");
    // Mirrors the types written by corpoInclusao: for 1 and 2 the one value goes to both
    // PercentualMulta and ValorMulta, and MultaValorFixo tells how to read it. A type not listed
    // leaves the fine fields as they were.
    switch (Inteiro(r, "tipoMulta")) {
    case 1:
        t.CodigoMulta = TFscCodigoMulta::cmValorFixo;
        t.PercentualMulta = multa.toDouble();
        t.ValorMulta = multa;
        t.MultaValorFixo = true;
        t.DataMulta = Data(r, "dataMulta");
        break;
    case 2:
        t.CodigoMulta = TFscCodigoMulta::cmPercentual;
        t.PercentualMulta = multa.toDouble();
        t.ValorMulta = multa;
        t.MultaValorFixo = false;
        t.DataMulta = Data(r, "dataMulta");
        break;
    case 3:
        t.CodigoMulta = TFscCodigoMulta::cmIsento;
        t.PercentualMulta = 0;
        t.ValorMulta = platform::Currency();
        break;
    default:
        break;
    }
    const long long juros = Inteiro(r, "tipoJurosMora");
    // Same codes as in the registration body. An exempt title (3) has no interest date to read,
    // and a type outside 1 to 3 leaves these fields untouched.
    if (juros >= 1 && juros <= 3) {
        t.CodigoMoraJuros = juros == 1   ? TFscCodigoJuros::cjValorDia
                            : juros == 2 ? TFscCodigoJuros::cjTaxaMensal
                                         : TFscCodigoJuros::cjIsento;
        t.ValorMoraJuros = Moeda(r, "valorJurosMora");
        if (juros != 3)
            t.DataMoraJuros = Data(r, "dataJurosMora");
    }
    t.CodBarras = d.IDBoleto.CodBarras;
    t.LinhaDig = d.IDBoleto.LinhaDig;
    t.NumeroDocumento = Texto(r, "seuNumero");
    t.SeuNumero = Texto(r, "identificacaoBoletoEmpresa").trimmed();
    t.DataRegistro = Data(r, "dataEmissao");
    t.Vencimento = Data(r, "dataVencimento");
    const QString situacao = Texto(r, "situacaoBoleto");
    t.EstadoTituloCobranca = situacao;
    // Upper case makes the match independent of the bank's capitals. The tests are not exclusive,
    // so a later match overrides an earlier one, and a text that matches none leaves the code
    // unchanged while EstadoTituloCobranca still holds it.
    const QString maiusculas = situacao.toUpper();
    if (maiusculas.contains(QStringLiteral("EM ABERTO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("1");
    if (maiusculas.contains(QStringLiteral("BAIXADO")) || maiusculas.contains(QStringLiteral("CANCELADO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("7");
    if (maiusculas.contains(QStringLiteral("LIQUIDADO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("6");
    t.UrlPix = Texto(r, "qrCode");
    t.emv = t.UrlPix;
    const auto pagador = r.find("pagador");
    // The payer is optional in the answer; without an object here the Sacado fields keep their
    // values.
    if (pagador != r.end() && pagador->is_object()) {
        const Json &p = *pagador;
        t.Sacado.NomeSacado = Texto(p, "nome");
        t.Sacado.Cidade = Texto(p, "cidade");
        t.Sacado.UF = Texto(p, "uf");
        t.Sacado.Bairro = Texto(p, "bairro");
        t.Sacado.CEP = Texto(p, "cep");
        t.Sacado.Numero = Texto(p, "numero");
        t.Sacado.Logradouro = Texto(p, "endereco");
        t.Sacado.CNPJCPF = Texto(p, "numeroCpfCnpj");
    }
    if (situacao == QStringLiteral("Liquidado")) {
        const auto historico = r.find("listaHistorico");
        if (historico != r.end() && historico->is_array()) {
            // There is no break, so with several entries of type 6 the last one sets the date and
            // the amount. An entry reading "Liquidação R$ 1.234,56" gives a ValorPago of 1234.56.
            for (const Json &h : *historico) {
                if (Inteiro(h, "tipoHistorico") != 6)
                    continue;
                t.DataBaixa = Data(h, "dataHistorico");
                t.ValorPago = ValorDoHistoricoSicoob(Texto(h, "descricaoHistorico"));
            }
        }
    }
}

// Adds one rejection per message, with no filter on its code, so whatever arrives under
// "mensagens" makes LerRetorno treat the answer as a refusal.
void RejeicoesDasMensagens(const Json &mensagens, TFscBoletoRetornoWS &retorno)
{
    if (!mensagens.is_array())
        return;
    for (const Json &m : mensagens) {
        TFscBoletoRejeicao *r = retorno.CriarRejeicaoLista();
        r->Codigo = Texto(m, "codigo");
        r->Mensagem = Texto(m, "mensagem");
    }
}

} // namespace

bool TRetornoEnvio_Bancoob::LerRetorno(TFscBoletoRetornoWS &ARetornoWS)
{
    const TOperacao operacao = FFscBoleto.Configuracoes().WebService.Operacao;
    // Recorded before any parsing, so the HTTP code and the sent text are available even when the
    // answer cannot be read.
    ARetornoWS.HTTPResultCode = FHTTPResultCode;
    ARetornoWS.JSONEnvio = FEnvWS;
    ARetornoWS.Header.Operacao = operacao;
    // An empty answer counts as read whatever the HTTP code: no rejection is added and no title
    // data is filled, so the caller has to check HTTPResultCode.
    if (FRetWS.trimmed().isEmpty())
        return true;
    Json j;
    if (!Le(FRetWS, j) || !j.is_object())
        return false;
    // This is the parsed answer written out again, so its spacing may differ from the received
    // text.
    ARetornoWS.JSON = QString::fromStdString(j.dump());
    const auto resultado = j.find("resultado");
    const bool temResultado = resultado != j.end();
    // An error answer may carry a status for each item; those with code "200" succeeded and are
    // not listed as rejections. temResultado is tested before the iterator is used, because an end
    // iterator must not be dereferenced.
    if (FHTTPResultCode >= 300 && temResultado && resultado->is_array()) {
        for (const Json &e : *resultado) {
            const Json &status = Objeto(e, "status");
            const QString codigo = Texto(status, "codigo");
            if (codigo == QStringLiteral("200"))
                continue;
            TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
            r->Codigo = codigo;
            r->Mensagem = Texto(status, "mensagem");
        }
    }
    if (j.contains("httpCode")) {
        TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
        r->Codigo = Texto(j, "httpCode");
        r->Mensagem = Texto(j, "httpMessage") + QStringLiteral(". ") + Texto(j, "moreInformation");
        ARetornoWS.MsgRetorno = r->Mensagem;
    }
    // The messages of a refusal: those inside "resultado" and those at the top level of the answer.
    if (temResultado && resultado->is_object()) {
        const auto dentro = resultado->find("mensagens");
        if (dentro != resultado->end())
            RejeicoesDasMensagens(*dentro, ARetornoWS);
    }
    const auto fora = j.find("mensagens");
    if (fora != j.end())
        RejeicoesDasMensagens(*fora, ARetornoWS);
    // One rejection is enough to leave the title data unread. The count includes entries the list
    // already held, so a reused return object needs its list emptied first.
    if (ARetornoWS.ListaRejeicao.Count() > 0)
        return true;
    if (operacao == TOperacao::tpInclui) {
        // A registration without a first item has nothing to read and is reported as unreadable;
        // the test also guards the [0] below.
        if (!temResultado || !resultado->is_array() || resultado->empty())
            return false;
        LeInclusao(Objeto((*resultado)[0], "boleto"), ARetornoWS.DadosRet);
    } else if (operacao == TOperacao::tpConsultaDetalhe) {
        LeConsulta(Objeto(j, "resultado"), ARetornoWS);
    }
    // Operations other than these two end here with the exchange recorded and no title data read.
    return true;
}

} // namespace tavil::backoffice::boleto
