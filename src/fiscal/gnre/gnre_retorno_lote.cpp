/*
 * Turns the portal's two answers about a batch of guides into plain fields: the reception answer
 * with its receipt, and the processing result with its guides and rejections.
 * TTResultLote_GNRE::LerXml takes the code and description first and then picks one of two reading
 * paths. Layout 1.00 is cut by position out of fixed-width lines with the posicional functions,
 * while layout 2.00 walks XML elements. Both paths append to the same resGuia and resRejeicaoGuia
 * lists and clear neither, so each answer needs a fresh object.
 */
#include "fiscal/gnre/gnre_retorno_lote.h"

#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_texto.h"
#include "fiscal/gnre/gnre_xml.h"

namespace tavil::fiscal::gnre {

namespace posicional {

QString texto(const QString &linha, int inicio, int tamanho)
{
    // Layout positions count from 1 and QString from 0, so position 27 is index 26. Past the end
    // of the line mid() gives an empty string, so a short line reads as blank fields instead of
    // failing.
    return linha.mid(inicio - 1, tamanho);
}

QString aparado(const QString &linha, int inicio, int tamanho)
{
    return texto(linha, inicio, tamanho).trimmed();
}

namespace {
// A blank field counts as 0, and text that is not a number raises with its position.
// "000000000012345" gives 12345.
qint64 numero(const QString &linha, int inicio, int tamanho)
{
    const QString campo = aparado(linha, inicio, tamanho);
    if (campo.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = campo.toLongLong(&ok);
    if (!ok)
        throw EFscException(
            QStringLiteral("'%1' não é um número válido (posição %2)").arg(campo).arg(inicio));
    return v;
}
} // namespace

int inteiro(const QString &linha, int inicio, int tamanho)
{
    const qint64 v = numero(linha, inicio, tamanho);
    // The range is tested on the 64-bit value, before the cast could wrap it into a wrong but
    // plausible int.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        throw EFscException(QStringLiteral("Número fora dos limites (posição %1)").arg(inicio));
    return int(v);
}

Currency centavos(const QString &linha, int inicio, int tamanho)
{
    // Fifteen digits of cents fit a 64-bit count: no amount of the layout is cut short.
    return Currency::fromRaw(numero(linha, inicio, tamanho) * (Currency::Scale / 100));
}

void LerCabecalhoV1(const QString &linha, TInfoCabec &c)
{
    // Position 1 holds the record type, which Ler_Versao_1 has already tested. The fields follow
    // without gaps: 2, 3 to 16, 17 to 26 and 27.
    c.TipoIdentificadoSolicitante = inteiro(linha, 2, 1);
    c.IdentificadorSolicitante = aparado(linha, 3, 14);
    c.NumeroProtocoloLote = aparado(linha, 17, 10);
    c.Ambiente = inteiro(linha, 27, 1);
}

// Each field starts where the one before it ends (919 + 15 = 934, the start of
// AtualizacaoMonetaria), up to position 1224. A changed width therefore shifts every later start.
// The first number that does not read raises and leaves the remaining fields at their defaults.
void LerGuiaV1(const QString &linha, TGuiaCollectionItem &g)
{
    // The raw line is kept because TGNRERetRecepcao::SalvarTXT cuts its own fields from it and
    // writes it to disk.
    g.TXT = linha;
    g.Versao = TVersaoGNRE::ve100;
    g.Identificador = inteiro(linha, 1, 1);
    g.SequencialGuia = inteiro(linha, 2, 4);
    g.SituacaoGuia = aparado(linha, 6, 1);
    g.UFFavorecida = aparado(linha, 7, 2);
    g.CodReceita = inteiro(linha, 9, 6);
    g.TipoDocEmitente = inteiro(linha, 15, 1);
    g.DocEmitente = aparado(linha, 16, 16);
    g.RazaoSocialEmitente = aparado(linha, 32, 60);
    g.EnderecoEmitente = aparado(linha, 92, 60);
    g.MunicipioEmitente = aparado(linha, 152, 50);
    g.UFEmitente = aparado(linha, 202, 2);
    g.CEPEmitente = aparado(linha, 204, 8);
    g.TelefoneEmitente = aparado(linha, 212, 11);
    g.TipoDocDestinatario = inteiro(linha, 223, 1);
    g.DocDestinatario = aparado(linha, 224, 16);
    g.MunicipioDestinatario = aparado(linha, 240, 50);
    g.Produto = aparado(linha, 290, 255);
    // Read without trimming, like the digit line, bar code, control number and guide identifier
    // below: padding blanks stay in the value.
    g.NumDocOrigem = posicional::texto(linha, 545, 18);
    g.Convenio = aparado(linha, 563, 30);
    g.InfoComplementares = aparado(linha, 593, 300);
    g.DataVencimento = aparado(linha, 893, 8);
    g.DataLimitePagamento = aparado(linha, 901, 8);
    g.PeriodoReferencia = aparado(linha, 909, 1);
    g.MesAnoReferencia = aparado(linha, 910, 6);
    g.Parcela = inteiro(linha, 916, 3);
    g.ValorPrincipal = centavos(linha, 919, 15);
    g.AtualizacaoMonetaria = centavos(linha, 934, 15);
    g.Juros = centavos(linha, 949, 15);
    g.Multa = centavos(linha, 964, 15);
    g.RepresentacaoNumerica = posicional::texto(linha, 979, 48);
    g.CodigoBarras = posicional::texto(linha, 1027, 44);
    g.QtdeVias = inteiro(linha, 1071, 1);
    g.NumeroControle = posicional::texto(linha, 1072, 16);
    g.IdentificadorGuia = posicional::texto(linha, 1088, 10);
    g.GuiaGeradaContingencia = inteiro(linha, 1098, 1);
    g.Reservado = aparado(linha, 1099, 126);
}

} // namespace posicional

namespace {

// An unknown or missing code keeps the environment the object already had.
TfscTipoAmbiente ambienteDe(const QString &codigo, TfscTipoAmbiente atual)
{
    bool ok = false;
    const TfscTipoAmbiente a = StrToTipoAmbiente(ok, codigo);
    return ok ? a : atual;
}

// The guide's content as the portal sent it, without the answer's namespace prefixes, so that it reads
// inside the GNRE namespace of the saved guide.
QString conteudoSemPrefixo(xmlNode *guia)
{
    for (xmlNode *n = guia->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        // This changes the parsed tree itself, so it has to run after the guide's fields are read.
        // The guide element keeps its own namespace; only its descendants lose theirs. The text
        // returned by the inner calls is dropped, as the outermost call serialises everything at
        // the end.
        xmlSetNs(n, nullptr);
        conteudoSemPrefixo(n);
    }
    return xmlInterno(guia);
}

} // namespace

void LerDadosPagamento(const xmlNode *pag, TDadosPagamento &d)
{
    if (!pag)
        return;
    using namespace xml;
    d.data = dataHora(filho(pag, "data"));
    d.autenticacao = texto(filho(pag, "autenticacao"));
    d.banco = texto(filho(pag, "banco"));
    d.agencia = texto(filho(pag, "agencia"));
    d.txId = texto(filho(pag, "txId"));
    d.e2eId = texto(filho(pag, "e2eId"));
    d.pspPagador = texto(filho(pag, "pspPagador"));
}

namespace {
// The reception answer's elements count only under the portal's prefix "ns1:".
const xmlNode *ns1(const xmlNode *n)
{
    // The prefix is compared as text, not the namespace URI behind it. A null node passes through
    // as null.
    return n && n->ns && n->ns->prefix && xmlStrcmp(n->ns->prefix, BAD_CAST "ns1") == 0 ? n : nullptr;
}
} // namespace

bool TTretLote_GNRE::LerXml()
{
    // An exception halfway leaves the fields already assigned with their new values and the later
    // ones as they were.
    try {
        const xmlNode *r = ns1(xml::raiz(Leitor, "TRetLote_GNRE"));
        if (!r)
            return false;
        using namespace xml;
        const auto campo = [](const xmlNode *pai, const char *nome) { return ns1(filho(pai, nome)); };
        Ambiente = ambienteDe(texto(campo(r, "ambiente")), Ambiente);
        const xmlNode *situacao = campo(r, "situacaoRecepcao");
        codigo = inteiro(campo(situacao, "codigo"));
        descricao = texto(campo(situacao, "descricao"));
        const xmlNode *recibo = campo(r, "recibo");
        numero = texto(campo(recibo, "numero"));
        dataHoraRecibo = dataHora(campo(recibo, "dataHoraRecibo"));
        tempoEstimadoProc = inteiro(campo(recibo, "tempoEstimadoProc"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TTResultLote_GNRE::LerXml()
{
    const xmlNode *r = xml::raiz(Leitor, "TResultLote_GNRE");
    if (!r)
        return false;
    using namespace xml;
    ambiente = ambienteDe(texto(filho(r, "ambiente")), ambiente);
    numeroRecibo = texto(filho(r, "numeroRecibo"));
    const xmlNode *situacao = filho(r, "situacaoProcess");
    // The layout is told by searching the raw text, so the attribute counts on whichever element
    // carries it.
    if (Leitor.Arquivo().contains(QLatin1String("versao=\"2.00\""))) {
        codigo = inteiro(filho(situacao, "codigo"));
        descricao = texto(filho(situacao, "descricao"));
        return Ler_Versao_2();
    }
    // The fixed-width text keeps its blanks: positions count.
    const xmlNode *res = filho(r, "resultado");
    // Without "resultado" the text is empty, and Ler_Versao_1 then returns true with no guides.
    resultado = res ? textoNo(res) : QString();
    codigo = inteiro(filho(situacao, "codigo"));
    descricao = texto(filho(situacao, "descricao"));
    return Ler_Versao_1();
}

bool TTResultLote_GNRE::Ler_Versao_1()
{
    using namespace posicional;
    try {
        // This local hides posicional::texto, hence the qualified calls further down.
        QString texto = resultado;
        // Dropping the carriage returns makes CRLF and LF answers split into the same lines.
        texto.remove(QLatin1Char('\r'));
        for (const QString &linha : texto.split(QLatin1Char('\n'))) {
            if (linha.isEmpty())
                continue;
            // The first character tells the record type; lines of other types are skipped.
            const QChar tipo = linha.at(0);
            if (tipo == QLatin1Char('0')) {
                LerCabecalhoV1(linha, resInfoCabec);
            } else if (tipo == QLatin1Char('1')) {
                // The item is in the list before its line is read, so a line that raises leaves a
                // partly filled guide as the last one.
                LerGuiaV1(linha, resGuia.New());
            } else if (tipo == QLatin1Char('2')) {
                TRejeicaoGuiaCollectionItem &rej = resRejeicaoGuia.New();
                rej.Identificador = inteiro(linha, 1, 1);
                // Same positions as the sequence number of a guide line, which is what ties a
                // rejection to its guide.
                rej.SequencialGuia = inteiro(linha, 2, 4);
                rej.NomeCampo = posicional::texto(linha, 6, 30);
                rej.CodMotivoRejeicao = inteiro(linha, 36, 3);
                rej.DescMotivoRejeicao = posicional::texto(linha, 39, 355);
            }
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TTResultLote_GNRE::Ler_Versao_2()
{
    using namespace xml;
    xmlNode *raiz = xml::raiz(Leitor, "TResultLote_GNRE");
    xmlNode *res = filho(raiz, "resultado");
    if (!res)
        return false;
    pdfGuias = texto(filho(res, "pdfGuias"));
    // Guides are numbered from 1 in answer order, and their rejections below take the same number,
    // as layout 1.00 does with its sequence field.
    int n = 0;
    for (xmlNode *guia : todos(res, "guia")) {
        ++n;
        TGuiaCollectionItem &g = resGuia.New();
        // TGNRERetRecepcao::salvarGuias goes by this mark to save XML instead of the text line.
        g.Versao = TVersaoGNRE::ve200;
        g.SequencialGuia = n;
        g.SituacaoGuia = texto(filho(guia, "situacaoGuia"));
        g.UFFavorecida = texto(filho(guia, "ufFavorecida"));
        g.tipoGnre = texto(filho(guia, "tipoGnre"));
        g.DataLimitePagamento = texto(filho(guia, "dataLimitePagamento"));
        g.IdentificadorGuia = texto(filho(guia, "identificadorGuia"));
        g.NumeroControle = texto(filho(guia, "nossoNumero"));
        g.RepresentacaoNumerica = texto(filho(guia, "linhaDigitavel"));
        g.CodigoBarras = texto(filho(guia, "codigoBarras"));
        g.qrcodePayload = texto(filho(guia, "qrcodePayload"));
        g.ValorPrincipal = decimal(filho(guia, "valorGNRE"));
        if (const xmlNode *e = filho(guia, "contribuinteEmitente")) {
            const xmlNode *id = filho(e, "identificacao");
            // CNPJ is tried first, with type 2. When it is empty the CPF is taken with type 1, so
            // an issuer with neither ends up as type 1 with an empty document.
            g.DocEmitente = texto(busca(e, "CNPJ"));
            g.TipoDocEmitente = 2;
            g.RazaoSocialEmitente = texto(filho(e, "razaoSocial"));
            g.EnderecoEmitente = texto(filho(e, "endereco"));
            g.MunicipioEmitente = texto(filho(e, "municipio"));
            g.UFEmitente = texto(filho(e, "uf"));
            g.CEPEmitente = texto(filho(e, "cep"));
            g.TelefoneEmitente = texto(filho(e, "telefone"));
            if (g.DocEmitente.isEmpty()) {
                g.DocEmitente = texto(busca(id ? id : e, "CPF"));
                g.TipoDocEmitente = 1;
            }
        }
        // The guide has a single slot for each item field. With several items, the revenue code
        // and due date are those of the last one.
        for (const xmlNode *item : filhos(filho(guia, "itensGNRE"), "item")) {
            g.CodReceita = inteiro(filho(item, "receita"));
            g.DataVencimento = texto(filho(item, "dataVencimento"));
            for (const xmlNode *doc : filhos(item, "documentoOrigem")) {
                const int tipo = atributo(doc, "tipo").toInt();
                // Other document types leave NumDocOrigem alone; among several matching ones the
                // last is kept.
                if (tipo == 10 || tipo == 22 || tipo == 24)
                    g.NumDocOrigem = texto(doc);
            }
            if (const xmlNode *dest = filho(item, "contribuinteDestinatario")) {
                g.DocDestinatario = texto(busca(dest, "CNPJ"));
                g.TipoDocDestinatario = 2;
                if (g.DocDestinatario.isEmpty()) {
                    g.DocDestinatario = texto(busca(dest, "CPF"));
                    g.TipoDocDestinatario = 1;
                }
            }
            // Month and year are joined without a separator: "05" and "2024" give "052024", six
            // characters like the layout 1.00 field.
            if (const xmlNode *ref = filho(item, "referencia"))
                g.MesAnoReferencia = texto(filho(ref, "mes")) + texto(filho(ref, "ano"));
            // The targets share one type and are told apart only by their place in the list, so
            // the compiler would not notice two of them swapped.
            lerValores(item,
                       {&g.ValorPrincipal, &g.ValorFECP, &g.ValorICMS, &g.ValorFCP, &g.Multa, &g.MultaFCP,
                        &g.Juros, &g.JurosFCP, &g.AtualizacaoMonetaria, &g.AtualizacaoMonetariaFCP});
        }
        for (const xmlNode *m : filhos(filho(guia, "motivosRejeicao"), "motivo")) {
            TRejeicaoGuiaCollectionItem &rej = resRejeicaoGuia.New();
            rej.SequencialGuia = n;
            rej.CodMotivoRejeicao = inteiro(filho(m, "codigo"));
            rej.DescMotivoRejeicao = texto(filho(m, "descricao"));
            rej.NomeCampo = texto(filho(m, "campo"));
        }
        if (const xmlNode *info = filho(guia, "informacoesComplementares"))
            g.InfoComplementares = texto(filho(info, "informacao"));
        LerDadosPagamento(filho(guia, "dadosPagamento"), g.dadosPagamento);
        // Done last because it strips the namespaces from the tree. The new root declares the
        // namespace as default, so the unprefixed content falls inside it and the guide stands as
        // a document of its own.
        g.XML = kDeclaracaoUTF8 + QStringLiteral("<guia versao=\"2.00\" xmlns=\"") + m_nameSpace +
                QStringLiteral("\">") + conteudoSemPrefixo(guia) + QStringLiteral("</guia>");
    }
    return true;
}

} // namespace tavil::fiscal::gnre
