#pragma once

// The number of a new sale, taken in the caller's transaction: the series row of the model locked (a second
// station waits for the transaction's lock timeout, then tries again) and its next number moved past numbers
// already recorded; in homologation the shared counter NFCE_PROXNF_HOMOLOGACAO. The number is consumed with
// the caller's commit and given back by its rollback. The recording of a sale and the cloning of a document
// both number through here.

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

struct TNumeracaoVenda
{
    QString serie;
    QString modelo;
    int numero = 0;
};

// `sTipoCFe` "SAT": series "1" of model 59; otherwise model 65 in `ambiente` "1" (production, series
// `serieProducao`) or "2" (homologation, series "99"). `idVenda` is the sale's key (its own number is not a
// clash). Throws EGravacaoVenda when the series is not registered, the environment is not set or the series
// stayed held by another station for `tentativas` attempts.
TNumeracaoVenda NumeraNovaVenda(platform::db::Connection &conexao, platform::db::Transaction &t,
                                const QString &sTipoCFe, const QString &ambiente,
                                const QString &serieProducao, int idVenda, int tentativas);

// The series row's next number (see above).
int ReservaNumeroSerie(platform::db::Connection &conexao, platform::db::Transaction &t, const QString &serie,
                       const QString &modelo, int idVenda, int tentativas);
// The homologation counter's next number, moved past every number TB_NFVENDA holds.
int ReservaNumeroHomologacao(platform::db::Connection &conexao, platform::db::Transaction &t,
                             const QString &serie, int tentativas);

// The register's open movement taken in `t` (its TB_PDV_MOV row locked until `t` ends) and found still open
// once taken; 0 when the register is closed. A closing from another station either waits for `t` and counts
// its sale, or ends first and this finds the register closed. A row held past `t`'s lock wait throws
// EGravacaoVenda naming the register.
int MovimentoAbertoTravado(platform::db::Connection &conexao, platform::db::Transaction &t, int iID_PDV);

// The register link of a new sale: TB_PDV_VENDA with the register's open movement taken as above (a closed
// one throws EGravacaoVenda), or TB_PDV_VENDA_DIRETA for a register that does not work with movements.
void GravaVinculoCaixa(platform::db::Connection &conexao, platform::db::Transaction &t, int iIDNFVenda,
                       int iID_PDV);

} // namespace tavil::pos
