#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The further contacts of a customer or a supplier (TB_OUTROS_CONTATOS), without widgets: the list of the
// active ones, the checks of the edit panel and the writes, each committed at once.
namespace tavil::backoffice {

struct TOutroContato
{
    int id = 0;
    QString nome;
    QString fone;
    QString email;

    bool operator==(const TOutroContato &) const = default;
};

// A refusal of the edit panel: message and control to focus.
struct FalhaOutroContato
{
    QString mensagem;
    QString foco;

    bool operator==(const FalhaOutroContato &) const = default;
};

// The checks of OK in their order: a name, a phone or an e-mail, and a valid e-mail when one is given.
std::optional<FalhaOutroContato> ValidaOutroContato(const QString &nome, const QString &fone,
                                                    const QString &email);

class TOutrosContatos
{
public:
    // Exactly one key is set (the other 0); both 0 raise "ID do Cliente ou Fornecedor obrigatório".
    TOutrosContatos(platform::db::Connection &conexao, int idCliente, int idFornecedor);

    // "Outros contatos do Cliente" / "... do Fornecedor".
    QString titulo() const;
    // The active contacts, in key order.
    std::vector<TOutroContato> lista() const;
    // Writes a new contact (key from GEN_TB_OUTROS_CONTATOS_ID) or changes one; answers its key.
    int grava(const TOutroContato &contato);
    // Removes a contact: deleted, or only marked inactive when the companies share their registrations
    // (tb_multi_config.UTILIZA_MULTI_EMPRESA "1").
    void exclui(int id);

private:
    platform::db::Connection &m_conexao;
    int m_idCliente;
    int m_idFornecedor;
};

} // namespace tavil::backoffice
