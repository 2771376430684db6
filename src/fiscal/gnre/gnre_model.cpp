/*
 * Compares two guides field by field and collects the names of those that differ; equality is
 * simply an empty collection. A field added to TGNRE therefore needs its own entry in Diferencas,
 * or a change in it goes unseen by both methods.
 */
#include "fiscal/gnre/gnre_model.h"

#include <QStringList>

namespace tavil::fiscal::gnre {

QStringList TGNRE::Diferencas(const TGNRE &o) const
{
    QStringList r;
    const auto campo = [&r](bool igual, const char *nome) {
        if (!igual)
            r << QString::fromLatin1(nome);
    };
// One argument serves as member and as reported name, so a nested field appears with its path,
// such as "referencia.mes".
#define TAVIL_GNRE_CAMPO(c) campo(c == o.c, #c)
    TAVIL_GNRE_CAMPO(c01_UfFavorecida);
    TAVIL_GNRE_CAMPO(c02_receita);
    TAVIL_GNRE_CAMPO(c25_detalhamentoReceita);
    TAVIL_GNRE_CAMPO(c26_produto);
    TAVIL_GNRE_CAMPO(c27_tipoIdentificacaoEmitente);
    TAVIL_GNRE_CAMPO(c03_idContribuinteEmitente);
    TAVIL_GNRE_CAMPO(c28_tipoDocOrigem);
    TAVIL_GNRE_CAMPO(c04_docOrigem);
    TAVIL_GNRE_CAMPO(c06_valorPrincipal);
    TAVIL_GNRE_CAMPO(c10_valorTotal);
    // The dates are compared through value(), so they name themselves by hand instead of using the
    // macro.
    campo(c14_dataVencimento.value() == o.c14_dataVencimento.value(), "c14_dataVencimento");
    TAVIL_GNRE_CAMPO(c15_convenio);
    TAVIL_GNRE_CAMPO(c16_razaoSocialEmitente);
    TAVIL_GNRE_CAMPO(c17_inscricaoEstadualEmitente);
    TAVIL_GNRE_CAMPO(c18_enderecoEmitente);
    TAVIL_GNRE_CAMPO(c19_municipioEmitente);
    TAVIL_GNRE_CAMPO(c20_ufEnderecoEmitente);
    TAVIL_GNRE_CAMPO(c21_cepEmitente);
    TAVIL_GNRE_CAMPO(c22_telefoneEmitente);
    TAVIL_GNRE_CAMPO(c34_tipoIdentificacaoDestinatario);
    TAVIL_GNRE_CAMPO(c35_idContribuinteDestinatario);
    TAVIL_GNRE_CAMPO(c36_inscricaoEstadualDestinatario);
    TAVIL_GNRE_CAMPO(c37_razaoSocialDestinatario);
    TAVIL_GNRE_CAMPO(c38_municipioDestinatario);
    campo(c33_dataPagamento.value() == o.c33_dataPagamento.value(), "c33_dataPagamento");
    TAVIL_GNRE_CAMPO(referencia.periodo);
    TAVIL_GNRE_CAMPO(referencia.mes);
    TAVIL_GNRE_CAMPO(referencia.ano);
    TAVIL_GNRE_CAMPO(referencia.parcela);
    // The counts are compared first, which keeps the index valid in both lists; reaching past the
    // end would raise. The loop stops at the first difference. The same items in another order
    // count as different, and "camposExtras" is reported once, without the index.
    bool extrasIguais = camposExtras.Count() == o.camposExtras.Count();
    for (int i = 0; extrasIguais && i < camposExtras.Count(); ++i) {
        const TCampoExtra &a = camposExtras[i];
        const TCampoExtra &b = o.camposExtras[i];
        extrasIguais = a.codigo == b.codigo && a.tipo == b.tipo && a.valor == b.valor;
    }
    campo(extrasIguais, "camposExtras");
    TAVIL_GNRE_CAMPO(c42_identificadorGuia);
    TAVIL_GNRE_CAMPO(tipoGNRE);
    TAVIL_GNRE_CAMPO(ValorFECP);
    TAVIL_GNRE_CAMPO(TotalFECP);
    TAVIL_GNRE_CAMPO(MultaICMS);
    TAVIL_GNRE_CAMPO(MultaFECP);
    TAVIL_GNRE_CAMPO(JurosICMS);
    TAVIL_GNRE_CAMPO(JurosFECP);
    TAVIL_GNRE_CAMPO(AtualMonetICMS);
    TAVIL_GNRE_CAMPO(AtualMonetFECP);
    TAVIL_GNRE_CAMPO(numeroControle);
#undef TAVIL_GNRE_CAMPO
    return r;
}

// The full list is built even when the first field already differs.
bool TGNRE::operator==(const TGNRE &outro) const
{
    return Diferencas(outro).isEmpty();
}

} // namespace tavil::fiscal::gnre
