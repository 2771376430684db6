#pragma once

#include "platform/core/message_hook.h"

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The chosen product list of the stock register (E2) in the request dialog, without widgets.
namespace tavil::pos {

struct TProdutoPAF
{
    int CODIGO = 0; // the product's identifier
    QString DESCRICAO, MEDIDA, COD_BARRA, STATUS;
};

// The products whose description begins with the text (bound as a prefix), ordered by description.
QList<TProdutoPAF> BuscaProdutosPAF(platform::db::Connection &conexao, const QString &texto);

// The answer of an insertion: empty text when the product was added.
struct TRespostaInsercao
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    bool adicionado() const { return mensagem.isEmpty(); }
};

class TItensEstoquePAF
{
public:
    TRespostaInsercao Insere(platform::db::Connection &conexao, const QString &texto);
    void Remove(int indice) { m_itens.removeAt(indice); }
    const QList<TProdutoPAF> &Itens() const { return m_itens; }
    QList<int> Codigos() const;

private:
    QList<TProdutoPAF> m_itens;
};

} // namespace tavil::pos
