#include "pos/sat/pdv/reenvio_cfe.h"

#include "pos/sat/pdv/datasnap_client.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"

namespace tavil::pos::sat {

void ReenviaCFe(int iIDNFVenda, platform::Currency cTotalVenda, int iNumCaixa,
                platform::db::Connection &conexao)
{
    try {
        if (TCFeDados::bSatLocal) {
            // the resend writes no register number into the coupon
            TSat sat(0, &conexao);
            sat.EnviarVenda(iIDNFVenda, cTotalVenda);
            return;
        }
        EnviaCFeServidor(iIDNFVenda, iNumCaixa, false);
    } catch (const std::exception &) {
        // The device's routine, or the server, reports its own failures; the loop goes on.
    }
}

} // namespace tavil::pos::sat
