#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

// Integrity of the rows behind the fiscal registers of the point of sale (PAF-NFC-e): a digest of each
// row's content in its CHAVE column, and per register group a generator counting the group's rows with
// the digest of that count in TB_CONTROLREG_SIS. Rows changed, added or removed outside the system no
// longer match. A null connection means ConexaoPrincipal.
namespace tavil::shared {

inline constexpr int kModoConfere = 1; // check
inline constexpr int kModoGrava = 2;   // write / advance

// MD5, 32 upper-case hexadecimal digits, of the fixed prefix, the content and the fixed suffix, the text
// taken in Windows-1252.
QString DigestoPAF(const QString &conteudo);

// The content text of the query's current row for a register type: every column's text in column order,
// leaving out CHAVE, ID_MODULO, STATUS_NFE_NFCE and the type's own exceptions.
QString ConteudoRegistroPAF(const platform::db::Query &linha, const QString &tipo, bool variacaoD3 = true,
                            bool variacaoR07 = true, bool excecaoD2 = true);

// Mode 1 checks the group's count control (RX, DX, PX, AX, SX, HX, JX, EX); any other mode advances it by
// `incremento` when the chain is intact. False when broken, for an unknown group, and on any error. Its
// reads and its write run in `transacao` when one is given (left open); a control's generator is created
// or set in a transaction of its own.
bool ControlaRegistrosPAF(platform::db::Connection *conexao, const QString &grupo, int incremento, int modo,
                          platform::db::Transaction *transacao = nullptr);

// Mode 1: whether the row's stored key matches its content; mode 2: writes the key (false). `modulo`
// selects the tables of D2, D3, J1 and J2 (5 sale invoice, 6 purchase invoice, 18 manual invoice,
// 22 service order). With `usaTransacaoConexao` false the work runs in a transaction of its own.
bool TrataChavePAF(platform::db::Connection *conexao, const QString &tipo, int id, int modo, int modulo = 0,
                   bool usaTransacaoConexao = false);

// The same inside the caller's transaction (left open), so that the key read and written covers what that
// transaction changed.
bool TrataChavePAFNaTransacao(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                              const QString &tipo, int id, int modo, int modulo = 0);

// The same for the current row of an open query on a register view (types A2, E2, P2, D3, R04, R05, R07,
// J1, J2).
bool TrataChavePAFDaConsulta(platform::db::Connection *conexao, const QString &tipo,
                             const platform::db::Query &consulta, int modo, bool variacaoD3 = false,
                             bool variacaoR07 = false);

// Entering documents in the registers (database errors go to the caller).
void RegistraNFVendaPAF(int idNFVenda, platform::db::Connection *conexao = nullptr);
void RegistraNFCompraPAF(int idNFCompra, platform::db::Connection *conexao = nullptr);
void RegistraA2NFCompraPAF(int idNFCompra, platform::db::Connection *conexao = nullptr);
void AtualizaChaveNFeCompraPAF(int idNFCompra, const QString &chaveAcesso,
                               platform::db::Connection *conexao = nullptr);
void AtualizaChavesNFVendaPAF(int idNFVenda, platform::db::Connection *conexao = nullptr,
                              const QString &modelo = QString());

} // namespace tavil::shared
