#pragma once

#include <QString>

namespace tavil::shared {

// One parameter value as the store hands it out: the key, its value and its description, all texts.
// A plain record: converting the value is the reader's task (see parameter_values.h).
struct TCampos
{
    QString Informacao; // TB_PARAMETRO.INFORMACAO
    QString Conteudo;   // TB_PARAMETRO.CONTEUDO
    QString Descricao;  // TB_PARAMETRO.DESCRICAO
};

// A key of a parameter group: its text in TB_PARAMETRO, its built-in value and built-in description
// (UTF-8 literals; an empty text where the key has none).
struct DefinicaoParametro
{
    const char *informacao;
    const char *padrao;
    const char *descricao;
};

} // namespace tavil::shared
