#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tavil::platform::db {
class Connection;
}

// The store's bank accounts (TB_BANCO_CTA) as the lists of the windows and reports offer them: one read, the
// filters and the order as data.
namespace tavil::shared {

// An account as stored (texts untrimmed; a null number reads 0).
struct TContaBancariaLida
{
    int id = 0;
    QString descricao;
    int idBanco = 0;
    int idContaPlano = 0;
    QString agencia, conta;
    QString habilitarRecebimento; // HABILITAR_RECEBIMENTO, "A" when the account takes receipts
};

struct TFiltroContasBancarias
{
    enum class Situacao {
        Todas,
        Ativas,             // STATUS "A"
        AtivasOuSemSituacao // STATUS "A" or not set
    };
    enum class Ordem {
        Descricao,
        Conta,             // ID_CONTA
        ContaDescricao,    // ID_CONTA, then DESCRICAO
        NomeBancoDescricao // the bank's name, then DESCRICAO
    };
    Situacao situacao = Situacao::Todas;
    // Also this account whatever its situation (0: none).
    int incluiConta = 0;
    // Only this account (0: every one).
    int somenteConta = 0;
    // Only accounts whose chart account exists.
    bool comContaPlano = false;
    // Only accounts of a registered bank.
    bool comBanco = false;
    // Empty: the order the database reads them in.
    std::optional<Ordem> ordem;
};

std::vector<TContaBancariaLida> LeContasBancarias(platform::db::Connection &conexao,
                                                  const TFiltroContasBancarias &filtro);

} // namespace tavil::shared
