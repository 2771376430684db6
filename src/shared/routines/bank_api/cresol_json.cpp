/*
 * Converts between the API's JSON texts and the plain structs of the client. Every reader first
 * parses the text with leObjeto or leLista, according to whether the document is an object or an
 * array, and returns false at once if that fails; it then picks the members by key. The two
 * readers that hold amounts of money do the picking inside leValores, into a temporary that
 * replaces the target only at the end. TContent is the one type that also writes itself, and its
 * ToJson and LeJson have to keep the same keys.
 */
#include "shared/routines/bank_api/cresol_json.h"

#include "shared/routines/bank_api/json_fields.h"

namespace tavil::shared::cresol_json {

using namespace json_campos;

// Fills the members directly once the text has parsed as an object. It does not insist on a token
// being there: auth() checks access_token for that.
bool TCresolJsonAuth::LeJson(const QByteArray &json, QString &erro)
{
    Json j;
    if (!leObjeto(json, j, erro))
        return false;
    access_token = texto(j, "access_token");
    expires_in = inteiro(j, "expires_in");
    // The API spells this key with hyphens, unlike its neighbours, so it cannot match the member's
    // name.
    not_before_policy = inteiro(j, "not-before-policy");
    refresh_expires_in = inteiro(j, "refresh_expires_in");
    refresh_token = texto(j, "refresh_token");
    scope = texto(j, "scope");
    session_state = texto(j, "session_state");
    token_type = texto(j, "token_type");
    return true;
}

// Has to be called after the amounts are set and before ToJson, which writes both types as they
// stand. Each type follows its own amount: interest of 1.50 with a fine of 0 gives
// "VALOR_PERCENTUAL" for the interest and "ISENTO" for the fine. A negative amount also counts as
// "ISENTO".
void TContent::TiposJurosMulta()
{
    cdTipoJuros =
        valorJuros > platform::Currency() ? QStringLiteral("VALOR_PERCENTUAL") : QStringLiteral("ISENTO");
    cdTipoMulta =
        valorMulta > platform::Currency() ? QStringLiteral("VALOR_PERCENTUAL") : QStringLiteral("ISENTO");
}

// Writes every member, including blank texts and zeros, so the document has the same keys for each
// title. The result is one object; postTitulos adds the array around it.
QByteArray TContent::ToJson() const
{
    Json j = Json::object();
    j["id"] = s(id);
    j["idEmissao"] = idEmissao;
    j["idEspecie"] = idEspecie;
    j["status"] = s(status);
    j["numeroDocumento"] = s(numeroDocumento);
    // Sent as a number while its check digit below is sent as text; LeJson reads the two back in
    // the same forms.
    j["nossoNumero"] = nossoNumero;
    j["dvNossoNumero"] = s(dvNossoNumero);
    j["codigoBarras"] = s(codigoBarras);
    j["linhaDigitavel"] = s(linhaDigitavel);
    j["dtVencimento"] = s(dtVencimento);
    j["dtDocumento"] = s(dtDocumento);
    // Amounts go out as JSON numbers, not as text: 150.75 is written as 150.75 without quotes.
    j["valorNominal"] = valorNominal.toDouble();
    j["valorDesconto"] = valorDesconto.toDouble();
    j["cdTipoJuros"] = s(cdTipoJuros);
    j["valorJuros"] = valorJuros.toDouble();
    j["cdTipoMulta"] = s(cdTipoMulta);
    j["valorMulta"] = valorMulta.toDouble();
    j["nrProtestoDias"] = s(nrProtestoDias);
    j["nrDiasNegativacaoSerasa"] = s(nrDiasNegativacaoSerasa);
    j["controleParticipante"] = s(controleParticipante);
    j["tipoPagador"] = tipoPagador;
    j["docPagador"] = s(docPagador);
    j["pagadorNome"] = s(pagadorNome);
    j["pagadorEndereco"] = s(pagadorEndereco);
    j["pagadorEnderecoNumero"] = s(pagadorEnderecoNumero);
    j["pagadorBairro"] = s(pagadorBairro);
    j["pagadorCep"] = s(pagadorCep);
    j["pagadorCidade"] = s(pagadorCidade);
    j["pagadorUf"] = s(pagadorUf);
    // The key is written even without occurrences, as an empty array.
    Json lista = Json::array();
    for (const TOcorrenciaTitulo &o : ocorrencias) {
        Json item = Json::object();
        item["codigoOcorrencia"] = o.codigoOcorrencia;
        item["descricaoOcorrencia"] = s(o.descricaoOcorrencia);
        item["dtOcorrencia"] = escreveDataHora(o.dtOcorrencia);
        item["id"] = o.id;
        item["motivo"] = s(o.motivo);
        item["tipo"] = s(o.tipo);
        item["valor"] = o.valor.toDouble();
        lista.push_back(std::move(item));
    }
    j["ocorrencias"] = std::move(lista);
    return QByteArray::fromStdString(j.dump());
}

bool TContent::LeJson(const QByteArray &json, QString &erro)
{
    Json j;
    if (!leObjeto(json, j, erro))
        return false;
    // Everything is read into this temporary and moved over the object at the end, so a value that
    // fails halfway leaves the title untouched. It also drops the old occurrences, since the
    // temporary starts with none.
    TContent t;
    if (!leValores(erro, [&] {
            t.id = texto(j, "id");
            t.idEmissao = inteiro(j, "idEmissao");
            t.idEspecie = inteiro(j, "idEspecie");
            t.status = texto(j, "status");
            t.numeroDocumento = texto(j, "numeroDocumento");
            t.nossoNumero = inteiro(j, "nossoNumero");
            t.dvNossoNumero = texto(j, "dvNossoNumero");
            t.codigoBarras = texto(j, "codigoBarras");
            t.linhaDigitavel = texto(j, "linhaDigitavel");
            t.dtVencimento = texto(j, "dtVencimento");
            t.dtDocumento = texto(j, "dtDocumento");
            t.valorNominal = moeda(j, "valorNominal");
            t.valorDesconto = moeda(j, "valorDesconto");
            // Both types are taken from the answer as they are, not worked out again from the
            // amounts by TiposJurosMulta.
            t.cdTipoJuros = texto(j, "cdTipoJuros");
            t.valorJuros = moeda(j, "valorJuros");
            t.cdTipoMulta = texto(j, "cdTipoMulta");
            t.valorMulta = moeda(j, "valorMulta");
            t.nrProtestoDias = texto(j, "nrProtestoDias");
            t.nrDiasNegativacaoSerasa = texto(j, "nrDiasNegativacaoSerasa");
            t.controleParticipante = texto(j, "controleParticipante");
            t.tipoPagador = inteiro(j, "tipoPagador");
            t.docPagador = texto(j, "docPagador");
            t.pagadorNome = texto(j, "pagadorNome");
            t.pagadorEndereco = texto(j, "pagadorEndereco");
            t.pagadorEnderecoNumero = texto(j, "pagadorEnderecoNumero");
            t.pagadorBairro = texto(j, "pagadorBairro");
            t.pagadorCep = texto(j, "pagadorCep");
            t.pagadorCidade = texto(j, "pagadorCidade");
            t.pagadorUf = texto(j, "pagadorUf");
            // The list is optional: when the key is missing or is not an array, the title is still
            // read, with no occurrences.
            const auto it = j.find("ocorrencias");
            if (it != j.end() && it->is_array()) {
                for (const Json &item : *it) {
                    // An element that is not an object is skipped and does not fail the whole
                    // title.
                    if (!item.is_object())
                        continue;
                    // The values are matched to TOcorrenciaTitulo by position, so this order must
                    // follow its declaration. Swapping the code and the id would still compile,
                    // both being long long, and would silently exchange them.
                    t.ocorrencias.push_back(
                        {inteiro(item, "codigoOcorrencia"), texto(item, "descricaoOcorrencia"),
                         dataHora(item, "dtOcorrencia"), inteiro(item, "id"), texto(item, "motivo"),
                         texto(item, "tipo"), moeda(item, "valor")});
                }
            }
        }))
        return false;
    *this = std::move(t);
    return true;
}

// executaRequisicao calls this on the body of a 400 and uses message only if it is not empty, so
// an object without that key leaves the raw body as the error text.
bool TCresolJsonError::LeJson(const QByteArray &json, QString &erro)
{
    Json j;
    if (!leObjeto(json, j, erro))
        return false;
    code = inteiro(j, "code");
    date = dataHora(j, "date");
    message = texto(j, "message");
    return true;
}

bool TCresolJsonOcorrencias::LeJson(const QByteArray &json, QString &erro)
{
    Json lista;
    if (!leLista(json, lista, erro))
        return false;
    // Cleared only after the text has parsed: a bad answer keeps the earlier batches, and a good
    // one replaces them instead of adding to them.
    Items.clear();
    // Elements that are not objects are skipped. The three values are again matched by position,
    // the final date before the initial one as in TItemsOcorr; reversing them would compile and
    // swap the ends of the batch.
    for (const Json &item : lista) {
        if (item.is_object())
            Items.push_back({dataHora(item, "dtOcorrenciaFinal"), dataHora(item, "dtOcorrenciaInicial"),
                             inteiro(item, "nrSequencial")});
    }
    return true;
}

// Reads all occurrences of the batch whatever their code or tipo; consultaOcorrencias does the
// filtering.
bool TCresolJsonRetOcorr::LeJson(const QByteArray &json, QString &erro)
{
    Json lista;
    if (!leLista(json, lista, erro))
        return false;
    // Collects apart from Items, so a value that cannot be read in a later element discards the
    // whole batch and does not leave half of it behind.
    std::vector<TItemsRetOcorr> lidos;
    if (!leValores(erro, [&] {
            for (const Json &item : lista) {
                if (!item.is_object())
                    continue;
                TItemsRetOcorr o;
                o.codigoOcorrencia = inteiro(item, "codigoOcorrencia");
                o.descricaoOcorrencia = texto(item, "descricaoOcorrencia");
                o.dtOcorrencia = dataHora(item, "dtOcorrencia");
                o.id = inteiro(item, "id");
                o.idParcela = inteiro(item, "idParcela");
                o.motivo = texto(item, "motivo");
                o.tipo = texto(item, "tipo");
                o.valor = moeda(item, "valor");
                // Text here, whereas TContent holds the member of the same name as a number;
                // comparing the two needs a conversion.
                o.nossoNumero = texto(item, "nossoNumero");
                o.seuNumero = texto(item, "seuNumero");
                o.agrupamento = booleano(item, "agrupamento");
                lidos.push_back(std::move(o));
            }
        }))
        return false;
    // Reached only when every element was read. An empty array gets here too and leaves Items
    // empty with a true result.
    Items = std::move(lidos);
    return true;
}

} // namespace tavil::shared::cresol_json
