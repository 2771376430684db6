#pragma once

#include <vector>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The wallet lists of the browses' "Arquivo" menus: the bank accounts' wallet configuration and the wallets a
// boleto of the receivables is issued on (also the receivables group's boleto).
namespace tavil::backoffice {

// One item of the list: a wallet of the account (Tag = its ID_CTA_CART), the separator (Tag 0, empty text) or
// a wallet of the account's bank still to create (Tag = the number written "-9" followed by the bank wallet's
// ID_CARTEIRA: wallet 12 gives -912).
struct TItemCarteira
{
    QString texto;
    qlonglong tag = 0;
};

// The Tag of a wallet to create.
qlonglong TagCarteiraACriar(int idCarteira);

// The account's wallets (paper form "A", inactive ones included) by description and wallet, the separator,
// then the bank's wallets not yet set up for the account. A failing read ends the list where it is.
QList<TItemCarteira> CarteirasDaConta(platform::db::Connection &conexao, int idConta, int idBanco);

// The wallets a group's boleto is issued on: active wallets of active accounts whose paper form is "A", by
// account and wallet; the caption is the account's description + " Carteira: " + the wallet.
struct TCarteiraPapel
{
    int idCtaCart = 0;
    QString legenda;
};
std::vector<TCarteiraPapel> CarteirasBoletoPapel(platform::db::Connection &conexao);

} // namespace tavil::backoffice
