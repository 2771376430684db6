#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The currencies the register's opening asks (TB_COTACOES) as the settings window keeps them, without
// widgets: a new or edited quotation and its removal. The rate itself is filled at the opening.
namespace tavil::pos {

struct TCotacaoEdicao
{
    int codigo = 0; // 0: a new quotation
    QString descricao;
    QString sigla;
    QString operacao; // "*" or "/"
};

// Saves a quotation with status "A", rate 0 and no last update. A new one is refused (its message
// answered, nothing written) when another quotation has the same description or symbol, compared in upper
// case; an edit is not checked. Answers empty when saved; database errors go on.
QString GravaCotacaoConfiguracao(platform::db::Connection &conexao, const TCotacaoEdicao &cotacao);

void ExcluiCotacao(platform::db::Connection &conexao, int codigo);

} // namespace tavil::pos
