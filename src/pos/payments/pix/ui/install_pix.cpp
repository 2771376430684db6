#include "pos/payments/pix/ui/install_pix.h"

#include "pos/payments/pix/ui/lista_pix_itau.h"
#include "pos/payments/pix/ui/pagamento_pix.h"
#include "pos/payments/pix/ui/qrcode_pix.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::pos::pix {

void InstalaFormulariosPix()
{
    shared::RegistraFormulario(QStringLiteral("TfrmPagamentoPIX"),
                               [](QWidget *dono) -> QWidget * { return new TfrmPagamentoPIX(dono); });
    shared::RegistraFormulario(QStringLiteral("TfrmListaPIXItau"),
                               [](QWidget *dono) -> QWidget * { return new TfrmListaPIXItau(dono); });
    shared::RegistraFormulario(QStringLiteral("TFapresentaQRCodePix"),
                               [](QWidget *dono) -> QWidget * { return new TFapresentaQRCodePix(dono); });
}

} // namespace tavil::pos::pix
