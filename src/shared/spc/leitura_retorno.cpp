/*
 * Parses the bureau's XML answer into a TRetornosSPC. Elements are looked up by qualified name and
 * values by attribute name, both in document order within a subtree, and LeRetornoConsulta
 * assembles the protocol, the consumer, the record groups and the scores from these lookups. A
 * missing element or attribute mostly gives an empty value, while unreadable XML, a malformed date
 * or a bad count throws ErroXmlSpc and abandons the whole result. Values are copied into Qt
 * strings, so the result does not depend on the XML document, which is freed on return.
 */
#include <memory>
#include <vector>

#include <QTime>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "shared/routines/text/text_normalization.h"
#include "shared/spc/retornos_spc.h"

namespace tavil::shared::spc {

namespace {

// Compares as written in the document: an element with a prefix is found only under "prefix:name",
// and one in a default namespace under its bare name.
QByteArray nomeQualificado(const xmlNode *n)
{
    QByteArray nome(reinterpret_cast<const char *>(n->name));
    if (n->ns && n->ns->prefix)
        nome = QByteArray(reinterpret_cast<const char *>(n->ns->prefix)) + ':' + nome;
    return nome;
}

// Lists an element before its children, which gives document order. Text, comments and other nodes
// are left out, so callers may treat each entry as an element and read its attributes.
void emOrdem(const xmlNode *n, std::vector<const xmlNode *> &lista)
{
    if (n->type != XML_ELEMENT_NODE)
        return;
    lista.push_back(n);
    for (const xmlNode *f = n->children; f; f = f->next)
        emOrdem(f, lista);
}

// The item-th element `nome` in the subtree of `dentro` (itself included), in document order; null when
// there is none.
const xmlNode *extrai(const xmlNode *dentro, const char *nome, int item = 1)
{
    // Accepting null lets lookups be chained: extrai(extrai(raiz, a), b) gives null when either
    // step finds nothing.
    if (!dentro)
        return nullptr;
    std::vector<const xmlNode *> lista;
    emOrdem(dentro, lista);
    // item counts down on matching names only, so 1 means the first match. The search covers all
    // depths, not just direct children.
    for (const xmlNode *n : lista)
        if (nomeQualificado(n) == nome && --item == 0)
            return n;
    return nullptr;
}

// The first attribute `nome` in the subtree of `atual`, from the first element `em` on when there is one.
QString atributo(const xmlNode *atual, const char *nome, const char *em = nullptr)
{
    if (!atual)
        return {};
    std::vector<const xmlNode *> lista;
    emOrdem(atual, lista);
    size_t inicio = 0;
    // `em` sets only where the search starts, not where it ends. If the attribute is missing on
    // that element, the search goes on through the following elements of the subtree; if no
    // element is called `em`, it starts at `atual` itself.
    if (em)
        for (size_t i = 0; i < lista.size(); ++i)
            if (nomeQualificado(lista[i]) == em) {
                inicio = i;
                break;
            }
    // Only attributes without a namespace match. The first match ends the search even when its
    // value is empty.
    for (size_t i = inicio; i < lista.size(); ++i)
        for (const xmlAttr *a = lista[i]->properties; a; a = a->next)
            if (qstrcmp(reinterpret_cast<const char *>(a->name), nome) == 0 && !a->ns) {
                // The libxml2 string is a fresh allocation that must be released with xmlFree,
                // after the QString has copied it. An empty attribute can yield null here, which
                // fromUtf8 turns into an empty text.
                xmlChar *valor = xmlNodeListGetString(lista[i]->doc, a->children, 1);
                const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(valor)).trimmed();
                xmlFree(valor);
                return texto;
            }
    return {};
}

[[noreturn]] void falha(const QString &texto)
{
    throw ErroXmlSpc(texto.toStdString());
}

// An ISO date ("yyyy-mm-dd", optionally followed by "T" or a blank and "hh:mm:ss"): its calendar day. An
// empty text or the empty date of the year 1899 gives no date.
DataHora data(const QString &texto)
{
    // Cutting at 19 characters drops fractions and time zone: "2024-03-05T10:20:30.000-03:00" is
    // read as "2024-03-05T10:20:30", and the day is taken as written, without zone conversion.
    const QString t = texto.trimmed().left(19);
    if (t.isEmpty())
        return std::nullopt;
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // Only the bare date (10 characters) or date plus full time (19) passes. "2024-03-05T10:20"
    // has 16 and throws. The time is checked but then discarded.
    bool ok = d.isValid() && (t.size() == 10 || t.size() == 19);
    if (ok && t.size() == 19)
        ok = (t.at(10) == QLatin1Char('T') || t.at(10) == QLatin1Char(' ')) &&
             QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss")).isValid();
    if (!ok)
        falha(QStringLiteral("A resposta do SPC traz uma data inválida: \"%1\".").arg(texto));
    if (d.year() == 1899)
        return std::nullopt;
    return d;
}

// Unlike the text fields, a missing attribute is an error here: it arrives as an empty text, which
// toInt rejects. `oque` only names the value in the message.
qint32 inteiroEstrito(const QString &texto, const char *oque)
{
    bool ok = false;
    const qint32 v = texto.trimmed().toInt(&ok);
    if (!ok)
        falha(QStringLiteral("A resposta do SPC traz \"%1\" inválido: \"%2\".")
                  .arg(QLatin1String(oque), texto));
    return v;
}

// Reads one group of the answer: finds the first element `grupo`, then hands each `detalhe`
// element below it to `preenche` with a fresh record. A missing group gives an empty list.
template <class R, class F>
Lista<R> leGrupo(const xmlNode *raiz, const char *grupo, const char *detalhe, F preenche)
{
    Lista<R> lista;
    const xmlNode *g = extrai(raiz, grupo);
    if (!g)
        return lista;
    // The announced total only reserves room, and a negative one counts as 0; the number of
    // records comes from the detail elements found. The group must still carry a readable
    // quantidade-total, or the whole reading fails.
    lista.reserve(
        size_t(qMax(0, inteiroEstrito(atributo(g, "quantidade-total", "resumo"), "quantidade-total"))));
    // Positions start at 1 as in extrai, and the first position without an element ends the list.
    // Each lookup walks the group again from its start.
    for (int i = 1;; ++i) {
        const xmlNode *d = extrai(g, detalhe, i);
        if (!d)
            break;
        R registro{};
        preenche(d, registro);
        lista.push_back(std::move(registro));
    }
    return lista;
}

// An absent element gives no score at all, so TabelaScore adds no row for it. The values stay
// texts and are not checked as numbers.
std::optional<score2> leScore(const xmlNode *raiz, const char *elemento)
{
    const xmlNode *s = extrai(raiz, elemento);
    if (!s)
        return std::nullopt;
    score2 r;
    r.indice = atributo(s, "score");
    r.probabilidade = atributo(s, "probabilidade");
    r.mensagemInterpretativaScore = atributo(s, "mesagem-interpretativa-score");
    r.horizonte = atributo(s, "horizonte");
    r.classeRisco = atributo(s, "tipo-cliente-score");
    return r;
}

} // namespace

QString TextoAmbiente(TAmbiente ambiente)
{
    return ambiente == TAmbiente::producao ? QStringLiteral("PRODUCAO") : QStringLiteral("HOMOLOGACAO");
}

TRetornosSPC LeRetornoConsulta(const QByteArray &resposta, const QString &cpfCnpj, TConsumidor tipo,
                               TAmbiente ambiente, const QDateTime &agora)
{
    TRetornosSPC r;
    r.dataConsulta = agora;
    r.ambiente = TextoAmbiente(ambiente);
    // All xmlNode pointers below point into this document, so it must live until the last lookup.
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(resposta.constData(), int(resposta.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    const xmlNode *raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz)
        falha(QStringLiteral("A resposta do SPC não pôde ser lida (não é um documento XML)."));

    // The prefix is part of the name searched for, so a result element under another prefix leaves
    // the protocol unset.
    if (const xmlNode *resultado = extrai(raiz, "ns2:resultado")) {
        r.protocolo_numero = atributo(resultado, "numero", "protocolo");
        r.protocolo_digito = atributo(resultado, "digito", "protocolo");
    }
    // Without a consumer the answer counts as complete: the caller gets date, environment and any
    // protocol, but no groups or scores.
    const xmlNode *consumidor = extrai(raiz, "consumidor");
    if (!consumidor)
        return r;

    // The answer's content decides which person block is used. If neither exists, pessoa is null
    // and the lookups below give empty texts and no dates.
    const xmlNode *pessoa = extrai(consumidor, "consumidor-pessoa-fisica");
    if (!pessoa)
        pessoa = extrai(consumidor, "consumidor-pessoa-juridica");
    const bool fisica = tipo != TConsumidor::J;
    consumidor2 c;
    c.cpfCnpj = cpfCnpj;
    // The attribute names depend on `tipo`, not on the block found above, so `tipo` has to agree
    // with the document queried. For a company, rg holds the inscricao-estadual.
    c.nome = atributo(pessoa, fisica ? "nome" : "razao-social");
    c.rg = atributo(pessoa, fisica ? "numero-rg" : "inscricao-estadual");
    c.dataNascimento = data(atributo(pessoa, "data-nascimento"));
    c.situacaoDocumento = atributo(pessoa, "descricao-situacao", fisica ? "situacao-cpf" : "situacao-cnpj");
    c.nomeFantasia = atributo(pessoa, "nome-comercial");
    c.sexo = atributo(pessoa, "sexo");
    c.dataFundacao = data(atributo(pessoa, "data-fundacao"));

    consumidorContato2 contato;
    if (const xmlNode *d =
            extrai(extrai(raiz, "ultimo-telefone-informado"), "detalhe-ultimo-telefone-informado")) {
        contato.dddFixo = atributo(d, "numero-ddd", "telefone");
        contato.numeroFixo = atributo(d, "numero", "telefone");
    }
    c.consumidorContato = contato;
    consumidorEndereco2 endereco;
    if (const xmlNode *d =
            extrai(extrai(raiz, "ultimo-endereco-informado"), "detalhe-ultimo-endereco-informado")) {
        endereco.logradouro = atributo(d, "logradouro", "endereco");
        endereco.bairro = atributo(d, "bairro", "endereco");
        bool ok = false;
        // Lenient on purpose of the field's type: a house number from which no integer can be read
        // becomes 0 instead of an error.
        const qint32 numero = SomenteNumeros(atributo(d, "numero", "endereco")).toInt(&ok);
        endereco.numero = ok ? numero : 0;
        endereco.cep = atributo(d, "cep", "endereco");
        endereco.cidade = atributo(d, "nome", "cidade");
        endereco.uf = atributo(d, "sigla-uf", "cidade");
    }
    c.consumidorEndereco = endereco;
    r.Consumidor = std::move(c);

    r.Protestos =
        leGrupo<protesto2>(raiz, "protesto", "detalhe-protesto", [](const xmlNode *d, protesto2 &p) {
            p.valor = atributo(d, "valor");
            p.data = data(atributo(d, "data-protesto"));
            const xmlNode *cartorio = extrai(d, "cartorio");
            p.cartorio = atributo(cartorio, "nome");
            const xmlNode *cidade = extrai(cartorio, "cidade");
            // The slash is added even when both parts are missing, so such a record shows "/"
            // rather than an empty text.
            p.cidadeEstado =
                atributo(cidade, "nome") + QLatin1Char('/') + atributo(cidade, "sigla-uf", "estado");
        });
    r.RegistrosCheque = leGrupo<registroCheque2>(
        raiz, "cheque-lojista", "detalhe-cheque-lojista", [](const xmlNode *d, registroCheque2 &p) {
            // Both names share one field, joined by a bar and cut to 100 characters, the width of
            // the first column in TabelaRegistrosCheque.
            associado2 a;
            a.nomeFantasia =
                (atributo(d, "nome-entidade") + QStringLiteral(" | ") + atributo(d, "nome-associado"))
                    .left(100);
            p.associado = a;
            p.dataRegistro = data(atributo(d, "data-inclusao"));
            // The text is stored as it came; it is parsed as an amount only when TextoMoedaSPC
            // formats it.
            p.valorRegistro = XsDecimal{atributo(d, "valor", "cheque-inicial")};
            p.motivoRegistro = atributo(d, "descricao", "alinea");
            p.dataEmissao = data(atributo(d, "data-emissao", "cheque-inicial"));
        });
    r.Registros = leGrupo<registroSPC2>(raiz, "spc", "detalhe-spc", [](const xmlNode *d, registroSPC2 &p) {
        associado2 a;
        a.nomeFantasia = atributo(d, "nome-associado");
        a.telefone = atributo(d, "numero-ddd", "telefone-associado") + QLatin1Char(' ') +
                     atributo(d, "numero", "telefone-associado");
        p.associado = a;
        p.dataPublicacao = data(atributo(d, "data-inclusao"));
        p.dataVencimento = data(atributo(d, "data-vencimento"));
        p.origemRegistro = atributo(d, "nome-entidade");
        p.valor = atributo(d, "valor");
        p.motivoRegistro = atributo(d, "comprador-fiador-avalista");
        p.contrato = atributo(d, "contrato");
    });
    r.CCFs = leGrupo<ccf2>(raiz, "ccf", "detalhe-ccf", [](const xmlNode *d, ccf2 &p) {
        p.quantidadeCheques = inteiroEstrito(atributo(d, "quantidade"), "quantidade");
        p.dataUltimaOcorrencia = data(atributo(d, "data-ultimo-cheque"));
        // Both dates come from the one attribute data-ultimo-cheque, so the two date columns of
        // the tab show the same day.
        p.dataInclusao = p.dataUltimaOcorrencia;
        p.alineaDevolucao =
            atributo(d, "descricao", "motivo") + QStringLiteral(" COD:") + atributo(d, "codigo", "motivo");
        const xmlNode *banco = extrai(d, "dados-bancarios");
        p.agencia = atributo(banco, "numero-agencia");
        p.banco =
            atributo(banco, "codigo", "banco") + QStringLiteral(" - ") + atributo(banco, "nome", "banco");
    });
    r.acoes = leGrupo<acao2>(raiz, "acao", "detalhe-acao", [](const xmlNode *d, acao2 &p) {
        p.valor = atributo(d, "valor-acao");
        p.dataOcorrencia = data(atributo(d, "data-acao"));
        // Here too a single attribute, data-acao, fills both dates.
        p.dataInclusao = p.dataOcorrencia;
        p.tipo = atributo(d, "descricao", "tipo-acao");
        const xmlNode *vara = extrai(d, "vara");
        p.vara = atributo(vara, "nome");
        const xmlNode *comarca = extrai(vara, "comarca");
        p.cidade =
            atributo(comarca, "nome") + QStringLiteral(" / ") + atributo(comarca, "sigla-uf", "estado");
    });
    r.participacoes =
        leGrupo<participacaoEmpresa2>(raiz, "participacao-empresa", "detalhe-participacao-empresa",
                                      [](const xmlNode *d, participacaoEmpresa2 &p) {
                                          p.nome = atributo(d, "nome");
                                          p.documento = atributo(d, "documento");
                                          // The link data of the company is stored as its single
                                          // partner, because TabelaParticipacoes takes cargo, date
                                          // and share from the first entry of socios.
                                          socio2 s;
                                          s.cargo = atributo(d, "tipo-relacionamento");
                                          s.dataEntrada = data(atributo(d, "data-entrada"));
                                          s.participacao = atributo(d, "participacao");
                                          p.socios.push_back(std::move(s));
                                      });
    r.score3meses = leScore(raiz, "spc-score-3-meses");
    r.score12meses = leScore(raiz, "spc-score-12-meses");
    return r;
}

} // namespace tavil::shared::spc
