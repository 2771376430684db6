#include "fiscal/gnre/gnre_config_uf.h"

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/gnre/gnre_xml.h"

namespace tavil::fiscal::gnre {

namespace {

using namespace xml;

bool eS(const QString &valor)
{
    return valor.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// A code-and-description list: one entry per element inside the container; one empty entry when the
// container holds none.
template <typename Lista>
void lerCodigosDescricoes(const xmlNode *receita, const char *container, const char *elemento, Lista &lista)
{
    const xmlNode *c = busca(receita, container);
    if (!c)
        return;
    for (const xmlNode *e : filhos(c, elemento)) {
        auto &item = lista.New();
        item.codigo = inteiro(filho(e, "codigo"));
        item.descricao = texto(filho(e, "descricao"));
    }
    if (lista.isEmpty())
        lista.New();
}

void lerCamposAdicionais(const xmlNode *receita, TRetInfCampoAdicionalCollection &lista)
{
    const xmlNode *c = busca(receita, "camposAdicionais");
    if (!c)
        return;
    for (const xmlNode *e : filhos(c, "campoAdicional")) {
        TRetInfCampoAdicional &item = lista.New();
        item.obrigatorio = texto(filho(e, "obrigatorio"));
        bool ok = false;
        item.codigo = texto(busca(e, "codigo")).toInt(&ok);
        if (!ok)
            throw EFscException(QStringLiteral("Código de campo adicional inválido"));
        item.tipo = texto(busca(e, "tipo"));
        item.tamanho = inteiro(filho(e, "tamanho"));
        item.casasDecimais = inteiro(filho(e, "casasDecimais"));
        item.titulo = texto(filho(e, "titulo"));
    }
    if (lista.isEmpty())
        lista.New();
}

} // namespace

bool TRetReceita::LerXml()
{
    try {
        const xmlNode *receitas = xml::raiz(Leitor, "receitas");
        if (!receitas)
            return false;
        for (const xmlNode *r : filhos(receitas, "receita")) {
            TRetInfReceitaCollectionItem &item = retReceita.New();
            TRetInfReceita &inf = item.RetInfReceita;
            inf.codigo = atributo(r, "codigo").toInt();
            inf.descricao = atributo(r, "descricao");
            inf.courier = atributo(r, "courier");
            inf.exigeContribuinteEmitente = texto(r, "exigeContribuinteEmitente");
            inf.exigeDetalhamentoReceita = texto(r, "exigeDetalhamentoReceita");
            inf.exigeProduto = texto(r, "exigeProduto");
            inf.exigePeriodoReferencia = texto(r, "exigePeriodoReferencia");
            inf.exigePeriodoApuracao = texto(r, "exigePeriodoApuracao");
            inf.exigeParcela = texto(r, "exigeParcela");
            inf.valorExigido = texto(r, "valorExigido");
            inf.exigeDocumentoOrigem = texto(r, "exigeDocumentoOrigem");
            inf.exigeContribuinteDestinatario = texto(r, "exigeContribuinteDestinatario");
            inf.exigeDataVencimento = texto(r, "exigeDataVencimento");
            inf.exigeDataPagamento = texto(r, "exigeDataPagamento");
            inf.exigeConvenio = texto(r, "exigeConvenio");
            inf.exigeCamposAdicionais = texto(r, "exigeCamposAdicionais");
            if (eS(inf.exigeDetalhamentoReceita))
                lerCodigosDescricoes(r, "detalhamentosReceita", "detalhamentoReceita",
                                     item.retDetalhamentoReceita);
            if (eS(inf.exigeProduto))
                lerCodigosDescricoes(r, "produtos", "produto", item.retProduto);
            if (eS(inf.exigePeriodoReferencia) && eS(inf.exigePeriodoApuracao))
                lerCodigosDescricoes(r, "periodosApuracao", "periodoApuracao", item.retPeriodoApuracao);
            if (eS(inf.exigeDocumentoOrigem))
                lerCodigosDescricoes(r, "tiposDocumentosOrigem", "tipoDocumentoOrigem",
                                     item.retTipoDocumentoOrigem);
            if (eS(inf.exigeCamposAdicionais))
                lerCamposAdicionais(r, item.retCampoAdicional);
        }
        if (retReceita.isEmpty())
            retReceita.New();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TTConfigUf::LerXml()
{
    try {
        const xmlNode *r = xml::raiz(Leitor, "TConfigUf");
        if (!r)
            return false;
        bool ok = false;
        const TfscTipoAmbiente a = StrToTipoAmbiente(ok, texto(filho(r, "ambiente")));
        if (ok)
            Ambiente = a;
        Uf = texto(filho(r, "uf"));
        const xmlNode *situacao = filho(r, "situacaoConsulta");
        codigo = inteiro(situacao ? filho(situacao, "codigo") : filho(r, "codigo"));
        descricao = texto(situacao ? filho(situacao, "descricao") : filho(r, "descricao"));
        exigeUfFavorecida = texto(r, "exigeUfFavorecida");
        exigeReceita = texto(r, "exigeReceita");
        const xmlNode *receitas = busca(r, "receitas");
        if (eS(exigeReceita) && receitas) {
            InfReceita.Leitor.setArquivo(xmlExterno(receitas));
            InfReceita.LerXml();
            if (!busca(receitas, "receita"))
                return true;
            exigeDetalhamentoReceita = texto(r, "exigeDetalhamentoReceita");
            exigeContribuinteEmitente = texto(r, "exigeContribuinteEmitente");
            exigeProduto = texto(r, "exigeProduto");
            exigePeriodoReferencia = texto(r, "exigePeriodoReferencia");
            exigePeriodoApuracao = texto(r, "exigePeriodoApuracao");
            exigeParcela = texto(r, "exigeParcela");
            exigeDocumentoOrigem = texto(r, "exigeDocumentoOrigem");
            exigeContribuinteDestinatario = texto(r, "exigeContribuinteDestinatario");
            exigeDataVencimento = texto(r, "exigeDataVencimento");
            exigeDataPagamento = texto(r, "exigeDataPagamento");
            exigeConvenio = texto(r, "exigeConvenio");
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tavil::fiscal::gnre
