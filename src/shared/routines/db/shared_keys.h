#pragma once

#include <QString>

#include "platform/db/db_error.h"

namespace tavil::platform::db {
class Connection;
}

// Keys of the tables that the companies of a multi-company group share. A secondary company takes them
// from its id range (the eight shared tables, when it uses ranges) or from the sharing server; everyone
// else from the local generator.
namespace tavil::shared {

// The shared tables, by ordinal (stored by the sharing settings).
enum TTabelaCompartilhada : int {
    tcCliente = 0,
    tcFornecedor = 1,
    tcEstoque = 2,
    tcEstIdentificador = 3,
    tcEstoqueFornecedor = 4,
    tcPesado = 5,
    tcPesadoIdentificador = 6,
    tcEstPrcVendaHistorico = 7
};
inline constexpr int kTabelasCompartilhadas = 8;

// The ordinal of the first table whose text equals `texto`, ignoring case; 0 when none does.
int TextoParaTabelaCompartilhada(const QString &texto);
// The table text ("tb_cliente") and the caption ("Cliente") of an ordinal; empty outside 0..7.
QString TabelaCompartilhadaParaTexto(int ordinal);
QString TabelaCompartilhadaParaDescricao(int ordinal);

// The failure of the sharing server's key service: the user has been told (and the program asked to
// end); no key was handed out.
class ChaveNaoObtida : public platform::db::DbError
{
public:
    using platform::db::DbError::DbError;
};

// The next key for a table that may be shared; `gerador` names the table's generator ("GEN_TB_CLIENTE_ID";
// a name from the code), `pesado` is given with the generators of TB_ESTOQUE and TB_EST_IDENTIFICADOR for
// a weighed product. Never hands out a made-up key: every failure raises.
// - A company using id ranges gets, for the eight shared tables, a key inside its range of TB_RANGE; when
//   the generator has left the range it is restarted at the range's start, only under the lock of the
//   range's TB_RANGE row and only when the generator, read again under that lock, is still outside every
//   range (so two stations leaving the range at once restart it once and get distinct keys). Refused with
//   "Faixa de ID não definida para esta tabela ou empresa." when there is no range, with "Não é possível
//   alterar a faixa de ID pois já existem lançamentos no intervalo." when the range already holds rows,
//   and with "A faixa de ID desta tabela ou empresa está esgotada." when even the restarted range gives
//   no key inside it.
// - Otherwise a secondary company asks the sharing server (the local generator then follows the server's
//   key); a failure there shows the sharing message, asks the program to end and raises ChaveNaoObtida.
// - Everyone else gets the local generator's next value.
int GeraCodigoCompartilhado(platform::db::Connection &conexao, const QString &gerador, bool pesado = false);

} // namespace tavil::shared
