#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/core/currency.h"
#include "shared/routines/text/documents.h"

namespace tavil::platform::db {
class Query;
}

// Small pieces shared by the tax registrations.
namespace tavil::backoffice {

using shared::EstadosBrasileiros;

// A decimal value of a form: empty when not filled.
using ValorOpcional = std::optional<platform::Currency>;

// Binds a decimal value: NULL when empty, or 0 with `zeroQuandoVazio`.
void VinculaValor(platform::db::Query &query, const QString &parametro, const ValorOpcional &valor,
                  bool zeroQuandoVazio = false);
// Binds a text: NULL when blank after trimming.
void VinculaTexto(platform::db::Query &query, const QString &parametro, const QString &valor);
// Reads a decimal column: empty for NULL.
ValorOpcional LeValor(const platform::db::Query &query, const QString &campo);

// "Campo %s deve ser preenchido." with the field's name.
QString CampoObrigatorio(const QString &campo);
// "Campo %s deve ser selecionado." with the field's name.
QString CampoNaoSelecionado(const QString &campo);

} // namespace tavil::backoffice
