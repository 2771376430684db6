/*
 * Turns the answer with the returned guides into records that can be listed and printed. Loading
 * appends to the list and follows one of two paths, chosen by a marker in the text: XML of version
 * 2.00, or lines with fields at fixed positions. Both fill the same record type, so printing
 * doesn't depend on the source format. Printing goes through the component associated with the
 * owner and raises an exception when there is none.
 */
#include "fiscal/gnre/gnre_guias_retorno.h"

#include <QFile>

#include "fiscal/dfe/access_key.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_xml.h"
#include "platform/core/cp1252.h"

namespace tavil::fiscal::gnre {

namespace {

QString dataCurta(const xmlNode *no)
{
    // A zero date stands for no date and gives an empty text instead of the calendar's day zero; 5
    // March 2024 gives "05/03/2024".
    const TDateTime d = xml::data(no);
    return d.value() == 0 ? QString() : d.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString nomeMunicipio(const QString &uf, const QString &municipio)
{
    // The IBGE code of a municipality has seven digits, the first two being the state's. "SP" is
    // 35, so "50308" is looked up as "3550308". With an unknown state, another length or no name
    // found, the received text is returned unchanged.
    const int codigoUF = UFToCodigoUF(uf);
    if (codigoUF > 0 && municipio.size() == 5) {
        const QString nome = NomeMunicipioIBGE(QString::number(codigoUF) + municipio);
        if (!nome.isEmpty())
            return nome;
    }
    return municipio;
}

// Copies the fields that pass over unchanged. The two document numbers are not among them:
// lerVersao1 cuts them from the line afterwards, using the document kinds copied here.
void copiaGuiaV1(const TGuiaCollectionItem &o, TGNRERetorno &g)
{
    g.Identificador = o.Identificador;
    g.SequencialGuia = o.SequencialGuia;
    g.SituacaoGuia = o.SituacaoGuia;
    g.UFFavorecida = o.UFFavorecida;
    g.CodReceita = o.CodReceita;
    g.TipoDocEmitente = o.TipoDocEmitente;
    g.RazaoSocialEmitente = o.RazaoSocialEmitente;
    g.EnderecoEmitente = o.EnderecoEmitente;
    g.MunicipioEmitente = o.MunicipioEmitente;
    g.UFEmitente = o.UFEmitente;
    g.CEPEmitente = o.CEPEmitente;
    g.TelefoneEmitente = o.TelefoneEmitente;
    g.TipoDocDestinatario = o.TipoDocDestinatario;
    g.MunicipioDestinatario = o.MunicipioDestinatario;
    g.Produto = o.Produto;
    g.NumDocOrigem = o.NumDocOrigem;
    g.Convenio = o.Convenio;
    g.InfoComplementares = o.InfoComplementares;
    g.DataVencimento = o.DataVencimento;
    g.DataLimitePagamento = o.DataLimitePagamento;
    g.PeriodoReferencia = o.PeriodoReferencia;
    g.MesAnoReferencia = o.MesAnoReferencia;
    g.Parcela = o.Parcela;
    g.ValorPrincipal = o.ValorPrincipal;
    g.AtualizacaoMonetaria = o.AtualizacaoMonetaria;
    g.Juros = o.Juros;
    g.Multa = o.Multa;
    g.RepresentacaoNumerica = o.RepresentacaoNumerica;
    g.CodigoBarras = o.CodigoBarras;
    g.QtdeVias = o.QtdeVias;
    g.NumeroControle = o.NumeroControle;
    g.IdentificadorGuia = o.IdentificadorGuia;
    g.GuiaGeradaContingencia = o.GuiaGeradaContingencia;
    g.Reservado = o.Reservado;
}

} // namespace

QString DescricaoProdutoGNRE(int codigo)
{
    switch (codigo) {
    case 18:
        return QStringLiteral("Materiais de Construção, Acabamentos, Bricolagens ou Adornos");
    case 20:
        return QStringLiteral(
            "Peças, Partes, Componentes, Acessórios e demais produtos para Autopropulsados");
    case 33:
        return QStringLiteral("Comércio Outros não especificados");
    case 34:
        return QStringLiteral("Indústria não especificados");
    case 41:
        return QStringLiteral("Ferramentas");
    case 64:
        return QStringLiteral("Lubrificantes");
    case 69:
        return QStringLiteral("Motocicletas e ciclomotores");
    case 84:
        return QStringLiteral("ICMS Complementar Conv. 110/2007");
    case 89:
        return QStringLiteral("Outros");
    case 90:
        return QStringLiteral("Peças, Partes e Acessórios para Veículos Automotores");
    // The empty text tells lerVersao2 to show the number itself: 41 becomes "Ferramentas", while
    // 42 stays "42".
    default:
        return {};
    }
}

void TGuiaRetorno::Imprimir()
{
    TFscGNREGuiaClass *guia = m_lista.FscGNRE().GNREGuia();
    if (!guia)
        throw EFscGNREException(QStringLiteral("Componente GNREGuia não associado."));
    // Passes this record, so one guide is selected; the list's own methods pass null instead.
    guia->ImprimirGuia(&GNRE);
}

void TGuiaRetorno::ImprimirPDF()
{
    TFscGNREGuiaClass *guia = m_lista.FscGNRE().GNREGuia();
    if (!guia)
        throw EFscGNREException(QStringLiteral("Componente GNREGuia não associado."));
    guia->ImprimirGuiaPDF(&GNRE);
}

TGuiaRetorno &TGuiasRetorno::Add()
{
    // Separate allocations keep a returned reference valid while the list grows, until its guide
    // is removed.
    m_itens.push_back(std::make_unique<TGuiaRetorno>(*this));
    return *m_itens.back();
}

TGuiaRetorno &TGuiasRetorno::Insert(int indice)
{
    // Out-of-range positions go to the nearest end instead of failing, unlike Items, which raises
    // an exception.
    const int i = std::clamp(indice, 0, Count());
    return **m_itens.insert(m_itens.begin() + i, std::make_unique<TGuiaRetorno>(*this));
}

TGuiaRetorno &TGuiasRetorno::Items(int indice)
{
    if (indice < 0 || indice >= Count())
        throw EFscGNREException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *m_itens[std::size_t(indice)];
}

void TGuiasRetorno::Imprimir()
{
    TFscGNREGuiaClass *guia = m_owner.GNREGuia();
    if (!guia)
        throw EFscGNREException(QStringLiteral("Componente GNREGuia não associado."));
    guia->ImprimirGuia(nullptr);
}

void TGuiasRetorno::ImprimirPDF()
{
    TFscGNREGuiaClass *guia = m_owner.GNREGuia();
    if (!guia)
        throw EFscGNREException(QStringLiteral("Componente GNREGuia não associado."));
    guia->ImprimirGuiaPDF(nullptr);
}

bool TGuiasRetorno::LoadFromString(const QString &arquivo)
{
    return carregar(arquivo, false);
}

bool TGuiasRetorno::LoadFromFile(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EFscGNREException(QStringLiteral("Arquivo: %1 não encontrado.").arg(caminhoArquivo));
    // The bytes are decoded to text first, because the format is chosen by searching that text.
    return carregar(DecodificaXml(f.readAll()), true);
}

bool TGuiasRetorno::carregar(QString texto, bool marcadorSemFecho)
{
    if (DeclaraUTF8(texto))
        texto = RemoveDeclaracao(texto);
    // Text from a string must have the tag closed right after the version. Text from a file may
    // carry further attributes, such as a namespace, after it. Without the marker the text is read
    // as fixed-position lines.
    const QString marcador =
        marcadorSemFecho ? QStringLiteral("guia versao=\"2.00\"") : QStringLiteral("guia versao=\"2.00\">");
    if (texto.contains(marcador))
        return lerVersao2(texto);
    return lerVersao1(texto);
}

bool TGuiasRetorno::lerVersao1(const QString &texto)
{
    using namespace posicional;
    // One record is added before the loop, and both the header line and the guide line fill it.
    // The result tells whether a line of either kind was found.
    TGNRERetorno &g = Add().GNRE;
    bool achou = false;
    QString linhas = texto;
    // Without the carriage returns, texts with CRLF and with LF endings split into the same lines.
    linhas.remove(QLatin1Char('\r'));
    for (const QString &linha : linhas.split(QLatin1Char('\n'))) {
        // The first character gives the kind of line: 0 is the header, 1 a guide; other lines and
        // empty ones are skipped.
        if (linha.startsWith(QLatin1Char('0'))) {
            achou = true;
            LerCabecalhoV1(linha, g.InfoCabec);
            continue;
        }
        if (!linha.startsWith(QLatin1Char('1')))
            continue;
        achou = true;
        TGuiaCollectionItem lida;
        LerGuiaV1(linha, lida);
        copiaGuiaV1(lida, g);
        // The documents by their kind: CPF, CNPJ or the whole field.
        const auto documento = [&linha](int tipo, int inicio) {
            // The number sits at the right of a field of 16 characters. For the issuer, which
            // starts at 16, kind 1 reads 11 characters from 21, kind 2 reads 14 from 18 and kind 3
            // all 16 from 16; each ends at the same place. Another kind gives an empty text.
            switch (tipo) {
            case 1:
                return aparado(linha, inicio + 5, 11);
            case 2:
                return aparado(linha, inicio + 2, 14);
            case 3:
                return aparado(linha, inicio, 16);
            default:
                return QString();
            }
        };
        // Must come after copiaGuiaV1, which sets the kinds and the municipalities used here.
        g.DocEmitente = documento(g.TipoDocEmitente, 16);
        g.DocDestinatario = documento(g.TipoDocDestinatario, 224);
        g.MunicipioEmitenteNome = g.MunicipioEmitente;
        g.MunicipioDestinatarioNome = g.MunicipioDestinatario;
    }
    return achou;
}

bool TGuiasRetorno::lerVersao2(const QString &conteudo)
{
    using namespace xml;
    // The document owns the nodes that `guias` points to, so it has to stay in scope until the
    // loop has finished.
    const XmlDocPtr doc = LeXmlSeguro(conteudo);
    xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    std::vector<xmlNode *> guias;
    // A single guide may be the root itself; otherwise the guides are searched for under the root.
    if (raiz && xmlStrcmp(raiz->name, BAD_CAST "guia") == 0)
        guias.push_back(raiz);
    else
        guias = todos(raiz, "guia");
    for (const xmlNode *guia : guias) {
        TGNRERetorno &g = Add().GNRE;
        g.SituacaoGuia = texto(filho(guia, "situacaoGuia"));
        g.UFFavorecida = texto(filho(guia, "ufFavorecida"));
        g.tipoGnre = texto(filho(guia, "tipoGnre"));
        g.IdentificadorGuia = texto(filho(guia, "identificadorGuia"));
        g.NumeroControle = texto(filho(guia, "nossoNumero"));
        g.RepresentacaoNumerica = texto(filho(guia, "linhaDigitavel"));
        g.CodigoBarras = texto(filho(guia, "codigoBarras"));
        g.qrcodePayload = texto(filho(guia, "qrcodePayload"));
        g.valorGNRE = decimal(filho(guia, "valorGNRE"));
        g.DataLimitePagamento = dataCurta(filho(guia, "dataLimitePagamento"));
        if (const xmlNode *e = filho(guia, "contribuinteEmitente")) {
            // The first identifier present wins, in the order CNPJ, CPF, IE.
            g.DocEmitente = texto(busca(e, "CNPJ"));
            if (g.DocEmitente.isEmpty())
                g.DocEmitente = texto(busca(e, "CPF"));
            if (g.DocEmitente.isEmpty())
                g.DocEmitente = texto(busca(e, "IE"));
            // The kind is derived from the length: 11 characters give 1, 14 give 2 and anything
            // else, an empty text included, gives 3. These are the same numbers the fixed-position
            // format uses.
            g.TipoDocEmitente = g.DocEmitente.size() == 11 ? 1 : g.DocEmitente.size() == 14 ? 2 : 3;
            g.RazaoSocialEmitente = texto(filho(e, "razaoSocial"));
            g.EnderecoEmitente = texto(filho(e, "endereco"));
            g.MunicipioEmitente = texto(filho(e, "municipio"));
            g.UFEmitente = texto(filho(e, "uf"));
            g.CEPEmitente = texto(filho(e, "cep"));
            g.TelefoneEmitente = texto(filho(e, "telefone"));
            // Needs the state and the municipality read just above, as the code is only complete
            // with both.
            g.MunicipioEmitenteNome = nomeMunicipio(g.UFEmitente, g.MunicipioEmitente);
        }
        for (const xmlNode *info : filhos(filho(guia, "informacoesComplementares"), "informacao"))
            g.InfoComplementares += texto(info) + QLatin1Char('\n');
        LerDadosPagamento(filho(guia, "dadosPagamento"), g.dadosPagamento);
        // All items of a guide share one record: the fields assigned directly here take the value
        // of the latest item, while InfoComplementares grows.
        for (const xmlNode *item : filhos(filho(guia, "itensGNRE"), "item")) {
            g.CodReceita = inteiro(filho(item, "receita"));
            g.DataVencimento = dataCurta(filho(item, "dataVencimento"));
            g.NumDocOrigem = texto(filho(item, "documentoOrigem"));
            // An access key has 44 characters; the document number is taken out of it and loses
            // its leading zeros, so 000001234 is shown as "1234". Other lengths are kept as
            // received.
            if (g.NumDocOrigem.size() == 44)
                g.NumDocOrigem = QString::number(ExtraiNumeroChave(g.NumDocOrigem));
            g.Convenio = texto(filho(item, "convenio"));
            const int produto = inteiro(filho(item, "produto"));
            const QString descricao = DescricaoProdutoGNRE(produto);
            g.Produto = descricao.isEmpty() ? QString::number(produto) : descricao;
            if (const xmlNode *ref = filho(item, "referencia")) {
                g.PeriodoReferencia = texto(filho(ref, "periodo"));
                // Month and year are joined without a separator: "03" and "2024" give "032024".
                g.MesAnoReferencia = texto(filho(ref, "mes")) + texto(filho(ref, "ano"));
            }
            // The destinations are handed over by position, so their order must stay in step with
            // what lerValores expects.
            lerValores(item,
                       {&g.ValorPrincICMS, &g.ValorFECP, &g.ValorICMS, &g.ValorFCP, &g.Multa, &g.MultaFCP,
                        &g.Juros, &g.JurosFCP, &g.AtualizacaoMonetaria, &g.AtualizacaoMonetariaFCP});
            // Has to follow lerValores. A principal of 100.00 and a FECP of 20.00 give 120.00;
            // when the sum is zero, ValorICMS is used instead.
            g.ValorPrincipal = g.ValorPrincICMS + g.ValorFECP;
            if (g.ValorPrincipal.isZero())
                g.ValorPrincipal = g.ValorICMS;
            if (const xmlNode *dest = filho(item, "contribuinteDestinatario")) {
                g.DocDestinatario = texto(busca(dest, "CNPJ"));
                g.MunicipioDestinatario = texto(filho(dest, "municipio"));
                // The recipient's municipality is looked up under the favoured state, read earlier
                // from the guide, since no state is read from the recipient's own element.
                g.MunicipioDestinatarioNome = nomeMunicipio(g.UFFavorecida, g.MunicipioDestinatario);
                if (g.DocDestinatario.isEmpty())
                    g.DocDestinatario = texto(busca(dest, "CPF"));
                g.TipoDocDestinatario = g.DocDestinatario.size() == 14 ? 2 : 1;
            }
            for (const xmlNode *extra : filhos(filho(item, "camposExtras"), "campoExtra")) {
                const QString valor = texto(filho(extra, "valor"));
                // A value already found in the text isn't repeated. An empty value adds no blank
                // line either, because every text contains the empty string.
                if (!g.InfoComplementares.contains(valor))
                    g.InfoComplementares += QLatin1Char('\n') + valor;
            }
        }
    }
    return true;
}

} // namespace tavil::fiscal::gnre
