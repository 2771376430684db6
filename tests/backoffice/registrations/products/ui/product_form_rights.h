#pragma once

#include <QString>

namespace tavil::test {

// The rights modules the product form reads, as the users dialog lists them.
enum class ModuloDireitos { Quantidade = 50, Custos = 56 };

// Sets the rights of `funcionario` in `modulo` as the users dialog stores them ("" removes the row).
void DefinePermissao(int funcionario, ModuloDireitos modulo, const QString &nivel);

} // namespace tavil::test
