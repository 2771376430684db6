#include "platform/json/le_json_limitado.h"

namespace tavil::platform::json_limitado {

bool profundidadeAceita(const char *inicio, const char *fim)
{
    int profundidade = 0;
    bool emTexto = false;
    for (const char *c = inicio; c != fim; ++c) {
        if (emTexto) {
            if (*c == '\\') {
                if (++c == fim)
                    break;
            } else if (*c == '"') {
                emTexto = false;
            }
        } else if (*c == '"') {
            emTexto = true;
        } else if (*c == '{' || *c == '[') {
            if (++profundidade > kProfundidadeMaxima)
                return false;
        } else if (*c == '}' || *c == ']') {
            --profundidade;
        }
    }
    return true;
}

} // namespace tavil::platform::json_limitado
