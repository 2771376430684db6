#include "shared/routines/bank_api/inter_json.h"

#include "shared/routines/bank_api/json_fields.h"

namespace tavil::shared::inter_json {

using namespace json_campos;

bool TInterJson::LeJson(const QByteArray &json, QString &erro)
{
    Json j;
    if (!leObjeto(json, j, erro))
        return false;
    std::vector<TContent> lidos;
    const auto it = j.find("content");
    if (it != j.end() && it->is_array() && !leValores(erro, [&] {
            for (const Json &item : *it) {
                if (item.is_object())
                    lidos.push_back({moeda(item, "valorTotalRecebimento"), texto(item, "situacao"),
                                     texto(item, "nossoNumero"), texto(item, "seuNumero")});
            }
        }))
        return false;
    content = std::move(lidos);
    first = booleano(j, "first");
    last = booleano(j, "last");
    numberOfElements = inteiro(j, "numberOfElements");
    size = inteiro(j, "size");
    totalElements = inteiro(j, "totalElements");
    totalPages = inteiro(j, "totalPages");
    return true;
}

} // namespace tavil::shared::inter_json
