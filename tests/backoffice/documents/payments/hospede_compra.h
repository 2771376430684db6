/*
 * Plays the purchase form in tests: it owns five datasets and hands them to the payment dialogs by
 * reference through the host interface. The constructor fills one purchase header and leaves the
 * payment, payable and cheque datasets created but empty. The dialogs write into them, and the
 * tests read the same public members to see the result.
 */
#pragma once

#include <QDate>

#include "backoffice/documents/payments/pagamentos_compra.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

namespace tavil::test {

using tavil::backoffice::payments::DefineCamposPagar;
using tavil::backoffice::payments::IHospedePagamentosCompra;
using tavil::platform::dataset::ClientDataSet;

// The purchase form's datasets as the dialogs see them: purchase `numero` of `total` from supplier 9.
class HospedeCompra : public IHospedePagamentosCompra
{
public:
    HospedeCompra(double total, int numero)
    {
        using namespace tavil::platform;
        // The header columns are declared first, then the dataset is created, and only then can a
        // row be appended. The row is posted so that the dialogs find a finished record.
        for (auto [nome, tipo] :
             std::initializer_list<std::pair<const char *, FieldType>>{{"ID_NFCOMPRA", ftInteger},
                                                                       {"ID_FORNEC", ftInteger},
                                                                       {"NF_NUMERO", ftInteger},
                                                                       {"DT_EMISSAO", ftDate},
                                                                       {"VLR_TOTAL", ftCurrency},
                                                                       {"VLR_TOTPROD", ftCurrency}})
            cab.addField(QString::fromLatin1(nome), tipo);
        cab.createDataSet();
        cab.append();
        cab.fieldByName(QStringLiteral("ID_NFCOMPRA")).setAsInteger(1);
        cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(9);
        // This is the constructor argument, which hides the member of the same name. The member is
        // the payment counter and stays at 0 here.
        cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(numero);
        cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDate(2024, 1, 10));
        cab.fieldByName(QStringLiteral("VLR_TOTAL"))
            .setAsCurrency(tavil::platform::Currency::fromDouble(total));
        // Goods total and purchase total are equal, so the two cannot be told apart by a test
        // using this host.
        cab.fieldByName(QStringLiteral("VLR_TOTPROD"))
            .setAsCurrency(tavil::platform::Currency::fromDouble(total));
        cab.post();
        // The width is picked from the first letter of the name: DESC_FORMAPAGAMENTO, the one text
        // column, gets 40 and the rest 0. Another column starting with D would get 40 as well.
        for (auto [nome, tipo] :
             std::initializer_list<std::pair<const char *, FieldType>>{{"ID_PARCELA", ftInteger},
                                                                       {"ID_NUMPAG", ftInteger},
                                                                       {"ID_FMANFCE", ftInteger},
                                                                       {"DESC_FORMAPAGAMENTO", ftString},
                                                                       {"VLR_PAGTO", ftBCD},
                                                                       {"N_PARCELAS", ftInteger}})
            pag.addField(QString::fromLatin1(nome), tipo, nome[0] == 'D' ? 40 : 0);
        pag.createDataSet();
        // Both payable datasets get the same columns.
        DefineCamposPagar(pagarTotal);
        DefineCamposPagar(pagar);
        cheques.addField(QStringLiteral("CONFIRMADO"), ftString, 1);
        cheques.createDataSet();
    }
    ClientDataSet &CDSNFCOMPRA() override { return cab; }
    ClientDataSet &cdsPagamentos() override { return pag; }
    ClientDataSet &cdsPagarTotal() override { return pagarTotal; }
    ClientDataSet &CDSCONTA_PAGAR() override { return pagar; }
    ClientDataSet &cdsChequePre() override { return cheques; }
    int Tag() const override { return 0; }
    // The first payment gets number 1, and each host counts for itself.
    int NovoNumeroPagamento() override { return ++numero; }

    ClientDataSet cab, pag, pagarTotal, pagar, cheques;
    int numero = 0;
};

} // namespace tavil::test
