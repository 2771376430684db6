#pragma once

#include <QString>
#include <QtGlobal>

namespace tavil::platform::db {
class Connection;
}

// The deletes of the product, customer and supplier modules: the blocking references checked first (the
// messages name the table), the definitive confirmation, then every row removed in one transaction that
// ends in the audit row of type 12. A failure rolls everything back.
namespace tavil::backoffice {

inline constexpr int kAuditoriaExclusao = 12;

enum class ResultadoExclusao {
    Recusada,  // a check or the user stopped it; nothing changed
    Concluida, // removed, "Registro excluído com sucesso." shown
    Falhou     // rolled back (the message told why)
};

struct ProdutoAExcluir
{
    int idEstoque = 0;
    QString descricao;
    QString gradeSerie; // "G": a grid product
};

// Who deletes: the audit row's employee and program build.
struct AutorExclusao
{
    qint16 idFuncionario = 0;
    QString build;
};

ResultadoExclusao ExcluiProdutoEstoque(platform::db::Connection &conexao, const ProdutoAExcluir &produto,
                                       const AutorExclusao &autor);
ResultadoExclusao ExcluiCliente(platform::db::Connection &conexao, int idCliente, const AutorExclusao &autor);
ResultadoExclusao ExcluiFornecedor(platform::db::Connection &conexao, int idFornecedor,
                                   const AutorExclusao &autor);

} // namespace tavil::backoffice
