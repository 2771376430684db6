/*
 * Fills a guide from its XML. LerXml makes sure the reader holds one guide element, cutting it out
 * of a batch piece if needed, then picks the layout from the text and hands over to LerXml1 or
 * LerXml2. Both walk the parsed document held by Leitor and write into the same m_gnre, so the cut
 * has to come before them. Layout 1.00 keeps most fields directly under the root, while 2.00
 * spreads them over issuer, item and recipient groups.
 */
#include "fiscal/gnre/gnre_reader.h"

#include "fiscal/gnre/gnre_model.h"
#include "fiscal/gnre/gnre_xml.h"

namespace tavil::fiscal::gnre {

namespace {

// Both layouts use the same root name, so one lookup serves both.
xmlNode *dadosGNRE(TLeitor &leitor)
{
    return xml::raiz(leitor, "TDadosGNRE");
}

} // namespace

bool TGNRER::LerXml()
{
    // Taken before the cut below, so the layout test further down looks at the whole original
    // text.
    const QString texto = Leitor.Arquivo();
    // A piece cut from a batch ends with its guide list and does not parse as a whole: its first guide
    // element is read.
    if (!Leitor.Documento()) {
        const qsizetype ini = texto.indexOf(QLatin1String("<TDadosGNRE"));
        // The search starts at the opening tag, so an earlier closing tag is passed over. The test
        // below covers a missing opening or closing tag, and then the reader keeps its text.
        const qsizetype fim = texto.indexOf(QLatin1String("</TDadosGNRE>"), ini);
        // The 13 is the length of the closing tag, which has to stay in the piece. With the
        // opening at 20 and the closing at 500, the length is 500 + 13 - 20 = 493.
        if (ini >= 0 && fim > ini)
            Leitor.setArquivo(texto.mid(ini, fim + 13 - ini));
    }
    // The match is literal, with one space and double quotes; a root written in another way is
    // read as layout 1.00.
    if (texto.contains(QLatin1String("TDadosGNRE versao=\"2.00\"")))
        return LerXml2();
    return LerXml1();
}

bool TGNRER::LerXml1()
{
    const xmlNode *d = dadosGNRE(Leitor);
    TGNRE &g = m_gnre;
    using namespace xml;
    const auto t = [d](const char *nome) { return texto(filho(d, nome)); };
    const auto i = [d](const char *nome) { return inteiro(filho(d, nome)); };
    g.c01_UfFavorecida = t("c01_UfFavorecida");
    g.c03_idContribuinteEmitente = t("c03_idContribuinteEmitente");
    g.c04_docOrigem = t("c04_docOrigem");
    g.c15_convenio = t("c15_convenio");
    g.c16_razaoSocialEmitente = t("c16_razaoSocialEmitente");
    g.c17_inscricaoEstadualEmitente = t("c17_inscricaoEstadualEmitente");
    g.c18_enderecoEmitente = t("c18_enderecoEmitente");
    g.c19_municipioEmitente = t("c19_municipioEmitente");
    g.c20_ufEnderecoEmitente = t("c20_ufEnderecoEmitente");
    g.c21_cepEmitente = t("c21_cepEmitente");
    g.c22_telefoneEmitente = t("c22_telefoneEmitente");
    g.c35_idContribuinteDestinatario = t("c35_idContribuinteDestinatario");
    g.c36_inscricaoEstadualDestinatario = t("c36_inscricaoEstadualDestinatario");
    g.c37_razaoSocialDestinatario = t("c37_razaoSocialDestinatario");
    g.c38_municipioDestinatario = t("c38_municipioDestinatario");
    g.c42_identificadorGuia = t("c42_identificadorGuia");
    g.c02_receita = i("c02_receita");
    g.c25_detalhamentoReceita = i("c25_detalhamentoReceita");
    g.c26_produto = i("c26_produto");
    g.c27_tipoIdentificacaoEmitente = i("c27_tipoIdentificacaoEmitente");
    g.c28_tipoDocOrigem = i("c28_tipoDocOrigem");
    g.c34_tipoIdentificacaoDestinatario = i("c34_tipoIdentificacaoDestinatario");
    g.c06_valorPrincipal = decimal(filho(d, "c06_valorPrincipal"));
    g.c10_valorTotal = decimal(filho(d, "c10_valorTotal"));
    g.c14_dataVencimento = data(filho(d, "c14_dataVencimento"));
    g.c33_dataPagamento = data(filho(d, "c33_dataPagamento"));
    // Replaces the text read above with that of the inner element. The type decides which one is
    // looked up, so c27_tipoIdentificacaoEmitente has to be read before this point. The recipient
    // below follows the same rule with its own type.
    if (const xmlNode *e = filho(d, "c03_idContribuinteEmitente"))
        g.c03_idContribuinteEmitente = texto(filho(e, g.c27_tipoIdentificacaoEmitente == 1 ? "CNPJ" : "CPF"));
    if (const xmlNode *e = filho(d, "c35_idContribuinteDestinatario"))
        g.c35_idContribuinteDestinatario =
            texto(filho(e, g.c34_tipoIdentificacaoDestinatario == 1 ? "CNPJ" : "CPF"));
    if (const xmlNode *r = filho(d, "c05_referencia")) {
        g.referencia.periodo = inteiro(filho(r, "periodo"));
        g.referencia.mes = texto(filho(r, "mes"));
        g.referencia.ano = inteiro(filho(r, "ano"));
        g.referencia.parcela = inteiro(filho(r, "parcela"));
    }
    // Items are appended to what the guide already holds; the list is not cleared here.
    if (const xmlNode *extras = filho(d, "c39_camposExtras")) {
        for (const xmlNode *c : filhos(extras, "campoExtra")) {
            TCampoExtra &novo = g.camposExtras.New();
            novo.codigo = inteiro(filho(c, "codigo"));
            novo.tipo = texto(filho(c, "tipo"));
            novo.valor = texto(filho(c, "valor"));
        }
    }
    return true;
}

// This layout carries no identification type as a number, so the type is derived from which
// element is filled.
bool TGNRER::LerXml2()
{
    const xmlNode *d = dadosGNRE(Leitor);
    TGNRE &g = m_gnre;
    using namespace xml;
    g.c01_UfFavorecida = texto(filho(d, "ufFavorecida"));
    bool ok = false;
    g.tipoGNRE = TextoParaTipoGNRE(ok, texto(filho(d, "tipoGnre")));
    g.c33_dataPagamento = data(filho(d, "dataPagamento"));
    g.c42_identificadorGuia = texto(filho(d, "identificadorGuia"));
    g.c10_valorTotal = decimal(filho(d, "valorGNRE"));
    const xmlNode *emitente = filho(d, "contribuinteEmitente");
    g.c16_razaoSocialEmitente = texto(filho(emitente, "razaoSocial"));
    g.c18_enderecoEmitente = texto(filho(emitente, "endereco"));
    g.c19_municipioEmitente = texto(filho(emitente, "municipio"));
    g.c20_ufEnderecoEmitente = texto(filho(emitente, "uf"));
    g.c21_cepEmitente = texto(filho(emitente, "cep"));
    g.c22_telefoneEmitente = texto(filho(emitente, "telefone"));
    // CNPJ is tried first with type 1. If it is empty, CPF is taken with type 2, and that type
    // stays even when CPF is empty too. Without the group, the guide keeps its earlier
    // identification and type.
    if (const xmlNode *id = filho(emitente, "identificacao")) {
        g.c03_idContribuinteEmitente = texto(filho(id, "CNPJ"));
        g.c27_tipoIdentificacaoEmitente = 1;
        if (g.c03_idContribuinteEmitente.isEmpty()) {
            g.c03_idContribuinteEmitente = texto(filho(id, "CPF"));
            g.c27_tipoIdentificacaoEmitente = 2;
        }
        g.c17_inscricaoEstadualEmitente = texto(filho(id, "IE"));
    }
    // The guide has room for one item, so all the revenue, product and recipient data below come
    // from this single element.
    const xmlNode *item = filho(filho(d, "itensGNRE"), "item");
    g.c02_receita = inteiro(filho(item, "receita"));
    g.c25_detalhamentoReceita = inteiro(filho(item, "detalhamentoReceita"));
    g.c26_produto = inteiro(filho(item, "produto"));
    g.c14_dataVencimento = data(filho(item, "dataVencimento"));
    g.c15_convenio = texto(filho(item, "convenio"));
    const xmlNode *documento = filho(item, "documentoOrigem");
    // An attribute that is not a number gives 0. The element's own text is the document number.
    g.c28_tipoDocOrigem = atributo(documento, "tipo").toInt();
    g.c04_docOrigem = texto(documento);
    // The ten targets are told apart by position alone, so swapping two would put amounts into the
    // wrong fields without any error.
    lerValores(item, {&g.c06_valorPrincipal, &g.ValorFECP, &g.c10_valorTotal, &g.TotalFECP, &g.MultaICMS,
                      &g.MultaFECP, &g.JurosICMS, &g.JurosFECP, &g.AtualMonetICMS, &g.AtualMonetFECP});
    if (const xmlNode *r = filho(item, "referencia")) {
        g.referencia.periodo = inteiro(filho(r, "periodo"));
        g.referencia.mes = texto(filho(r, "mes"));
        g.referencia.ano = inteiro(filho(r, "ano"));
        g.referencia.parcela = inteiro(filho(r, "parcela"));
    }
    if (const xmlNode *dest = filho(item, "contribuinteDestinatario")) {
        g.c37_razaoSocialDestinatario = texto(filho(dest, "razaoSocial"));
        g.c38_municipioDestinatario = texto(filho(dest, "municipio"));
        // Same choice between CNPJ and CPF as for the issuer.
        if (const xmlNode *id = filho(dest, "identificacao")) {
            g.c35_idContribuinteDestinatario = texto(filho(id, "CNPJ"));
            g.c34_tipoIdentificacaoDestinatario = 1;
            if (g.c35_idContribuinteDestinatario.isEmpty()) {
                g.c35_idContribuinteDestinatario = texto(filho(id, "CPF"));
                g.c34_tipoIdentificacaoDestinatario = 2;
            }
            g.c36_inscricaoEstadualDestinatario = texto(filho(id, "IE"));
        }
    }
    // Only code and value are taken in this layout, so "tipo" stays empty in the new items.
    if (const xmlNode *extras = filho(item, "camposExtras")) {
        for (const xmlNode *c : filhos(extras, "campoExtra")) {
            TCampoExtra &novo = g.camposExtras.New();
            novo.codigo = inteiro(filho(c, "codigo"));
            novo.valor = texto(filho(c, "valor"));
        }
    }
    return true;
}

} // namespace tavil::fiscal::gnre
