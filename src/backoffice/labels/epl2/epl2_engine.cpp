/*
 * Turns a compiled layout table, the print options and a list of products into the bytes of an
 * EPL2 command file. ConfereOpcoesLayout runs first, and the later conversions of offset and
 * margin count on it. GeraArquivoEtiquetas then walks the products form by form, asks avalia
 * whether a line applies, and has texto join the pieces that valor resolves. The text gathers in
 * one string and is encoded at the end, so an exception on the way leaves the caller with no
 * bytes.
 */
#include "backoffice/labels/epl2/epl2_engine.h"

#include <QRegularExpression>

#include "platform/core/cp1252.h"

namespace tavil::backoffice::labels {

namespace {

using Tipo = TPedacoTexto::Tipo;

// `v` is null for a plain command line, whose conditions read the options only (checked when the table
// is loaded).
bool avalia(const TCondicao &c, const TOpcoesImpressao &o, const TValoresEtiqueta *v)
{
    // An And list stops at its first false child and an Or list at its first true one. A negation
    // reads its first child without a check, so whoever builds the tree must give it one, as
    // LeitorCondicao does.
    switch (c.tipo) {
    case TCondicao::Tipo::Sempre:
        return true;
    case TCondicao::Tipo::Nao:
        return !avalia(c.filhos.front(), o, v);
    case TCondicao::Tipo::E:
        for (const TCondicao &f : c.filhos)
            if (!avalia(f, o, v))
                return false;
        return true;
    case TCondicao::Tipo::Ou:
        for (const TCondicao &f : c.filhos)
            if (avalia(f, o, v))
                return true;
        return false;
    case TCondicao::Tipo::Nome:
        break;
    }
    switch (c.nome) {
    case TCondicao::Nome::Preco:
        return o.preco;
    case TCondicao::Nome::Promocional:
        return o.promocional;
    case TCondicao::Nome::Prazo:
        return o.prazo;
    case TCondicao::Nome::Referencia:
        return o.referencia;
    case TCondicao::Nome::RefBarras:
        return o.refBarras;
    case TCondicao::Nome::DescricaoMaior:
        return o.descricaoMaior;
    case TCondicao::Nome::Presente:
        return o.presente;
    case TCondicao::Nome::Nunca:
        return false;
    default:
        break;
    }
    // Names that read the product are decided below this point. Without a product they count as
    // false instead of dereferencing null, but a negation above would turn that into true, which
    // is why the table loader refuses such names in command lines.
    if (!v)
        return false;
    switch (c.nome) {
    case TCondicao::Nome::TemCodBarra:
        return !v->produto().codBarra.isEmpty();
    case TCondicao::Nome::TemReferencia:
        return !v->produto().referencia.isEmpty();
    case TCondicao::Nome::TemBarras:
        return v->temBarras();
    case TCondicao::Nome::Barras13:
        return v->temBarras() && v->barras().size() == 13;
    default:
        break;
    }
    return false;
}

// The top offset and the margin as whole numbers of dots, read once per run.
struct TDeslocamentos
{
    int topo = 0;
    int margem = 0;
};

// The first switch resolves pieces that need no product, and the second may dereference `v`.
// Command lines pass null, which works because compilaTexto yields only literals and the margin
// for them.
QString valor(const TPedacoTexto &p, const TValoresEtiqueta *v, const TOpcoesImpressao &o,
              const TDeslocamentos &d)
{
    switch (p.tipo) {
    case Tipo::Literal:
        return p.texto;
    case Tipo::Margem:
        return o.margem;
    case Tipo::TopoMais:
        // With an offset of 10, "{topo+25}" gives 35 and "{25-topo}" gives 15.
        return QString::number(d.topo + p.constante);
    case Tipo::TopoMenos:
        return QString::number(p.constante - d.topo);
    case Tipo::MargemMenos:
        return QString::number(p.constante - d.margem);
    default:
        break;
    }
    QString s;
    switch (p.tipo) {
    case Tipo::Codigo:
        s = v->codigo();
        break;
    case Tipo::CodigoRef:
        s = v->codigoRef();
        break;
    case Tipo::Identificador:
        s = v->produto().identificador;
        break;
    case Tipo::Referencia:
        s = v->produto().referencia;
        break;
    case Tipo::CodBarra:
        s = v->produto().codBarra;
        break;
    case Tipo::Barras:
        s = v->barras();
        break;
    case Tipo::Descricao:
        s = v->descricao();
        break;
    case Tipo::DescricaoMaiuscula:
        s = v->descricaoMaiuscula();
        break;
    case Tipo::Preco:
        s = v->textoPreco();
        break;
    case Tipo::APrazo:
        s = v->textoAPrazo();
        break;
    case Tipo::Parcela:
        s = v->textoParcela();
        break;
    case Tipo::Parcelas:
        s = o.parcelas;
        break;
    case Tipo::Juro:
        s = o.juro;
        break;
    default:
        break;
    }
    // Range ends count from 1 and are inclusive: 3 to 5 becomes mid(2, 3), and an end of 0 means
    // up to the last character. A text shorter than the range gives what there is, or nothing.
    if (p.de > 1 || p.ate > 0)
        s = s.mid(p.de - 1, p.ate > 0 ? p.ate - p.de + 1 : -1);
    return s;
}

QString texto(const TModeloTexto &t, const TValoresEtiqueta *v, const TOpcoesImpressao &o,
              const TDeslocamentos &d)
{
    QString r;
    for (const TPedacoTexto &p : t)
        r += valor(p, v, o, d);
    return r;
}

bool usa(const TLayoutEtiqueta &l, std::initializer_list<Tipo> tipos)
{
    for (const TLinhaEtiqueta &linha : l.linhas)
        for (const TLinhaVariante &var : linha.porFonte)
            for (const auto *lista : {&var.em, &var.dado})
                for (const TModeloTexto &t : *lista)
                    for (const TPedacoTexto &p : t)
                        for (Tipo tipo : tipos)
                            if (p.tipo == tipo)
                                return true;
    return false;
}

int topoDe(const TLayoutEtiqueta &layout, const TOpcoesImpressao &opcoes)
{
    // A layout that never reads the offset accepts whatever was typed in that option, so a blank
    // or odd value cannot stop its run.
    if (!usa(layout, {Tipo::TopoMais, Tipo::TopoMenos}))
        return 0;
    static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,6}$"));
    const QString t = opcoes.recuoSuperior.trimmed();
    if (!inteiro.match(t).hasMatch())
        throw EEtiqueta{QStringLiteral("O valor de \"Recuo Superior:\" deve ser um número inteiro: \"%1\".")
                            .arg(opcoes.recuoSuperior)};
    return t.toInt();
}

// The margin (checked as a whole number by ConfereOpcoesLayout).
int margemDe(const TOpcoesImpressao &opcoes)
{
    return opcoes.margem.toInt();
}

} // namespace

QString EscapaCampoEpl2(const QString &dado)
{
    QString r;
    r.reserve(dado.size());
    for (const QChar c : dado) {
        // The backslash needs escaping too: a text ending in one would otherwise swallow the
        // closing quote that follows.
        if (c == u'\\' || c == u'"')
            r += u'\\';
        r += c;
    }
    return r;
}

void ConfereOpcoesLayout(const TLayoutEtiqueta &layout, const TOpcoesImpressao &opcoes)
{
    // The margin may have no sign or surrounding spaces, because "{margem}" writes the option text
    // as typed: "007" goes out as 007, while subtractions use 7.
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,6}$"));
    if (!inteiro.match(opcoes.margem).hasMatch())
        throw EEtiqueta{
            QStringLiteral("O valor de \"Margem para impressão (pixel):\" deve ser um número inteiro "
                           "de pontos: \"%1\".")
                .arg(opcoes.margem)};
    const int topo = topoDe(layout, opcoes);
    const int margem = margemDe(opcoes);
    for (const TLinhaEtiqueta &linha : layout.linhas)
        for (const TLinhaVariante &var : linha.porFonte)
            for (const TModeloTexto &t : var.em)
                for (const TPedacoTexto &p : t) {
                    // Prefixes of all product sources are tested, so one bad variant refuses the
                    // run even when another source is printed. Zero passes; a constant of 20 with
                    // an offset of -30 gives -10 and is refused.
                    if ((p.tipo == Tipo::TopoMais && topo + p.constante < 0) ||
                        (p.tipo == Tipo::TopoMenos && p.constante - topo < 0))
                        throw EEtiqueta{
                            QStringLiteral("O valor de \"Recuo Superior:\" (%1) deixa uma coordenada "
                                           "da etiqueta negativa.")
                                .arg(opcoes.recuoSuperior)};
                    if (p.tipo == Tipo::MargemMenos && p.constante - margem < 0)
                        throw EEtiqueta{
                            QStringLiteral("O valor de \"Margem para impressão (pixel):\" (%1) deixa uma "
                                           "coordenada da etiqueta negativa.")
                                .arg(opcoes.margem)};
                }
    // Both results are dropped; the calls are made for the exception a bad number raises. When no
    // line prints either value, the two options go unchecked.
    if (opcoes.prazo && usa(layout, {Tipo::APrazo, Tipo::Parcela})) {
        JuroEtiqueta(opcoes.juro);
        ParcelasEtiqueta(opcoes.parcelas);
    }
}

QByteArray GeraArquivoEtiquetas(const TLayoutEtiqueta &layout, const TOpcoesImpressao &opcoes,
                                TFonteProdutos fonte, const std::vector<TProdutoEtiqueta> &produtos,
                                std::size_t primeiro, const std::function<void()> &produtoConcluido)
{
    ConfereOpcoesLayout(layout, opcoes);
    const TDeslocamentos d{topoDe(layout, opcoes), margemDe(opcoes)};
    QString saida;
    const auto comando = [&](const TComandoEtiqueta &c) {
        if (!avalia(c.quando, opcoes, nullptr))
            return;
        saida += texto(c.texto, nullptr, opcoes, d);
        saida += QLatin1String("\r\n");
    };
    for (const TComandoEtiqueta &c : layout.inicio)
        comando(c);
    const size_t n = produtos.size();
    size_t i = primeiro;
    while (i < n) {
        // `i` and `resta` move together: `resta` is what product `i` still lacks. With two
        // positions, 3 labels of the first product and 1 of the second give a form with two of the
        // first, then a form with one of each.
        int resta = produtos[i].quantidade;
        if (resta < 1) {
            ++i;
            continue;
        }
        while (resta >= 1) {
            for (const TComandoEtiqueta &c : layout.cabecalho)
                comando(c);
            for (int pos = 0; pos < layout.posicoes; ++pos) {
                if (pos > 0 && resta < 1)
                    break;
                // Built anew for each position, because the product may have changed since the
                // previous label of the same form.
                const TValoresEtiqueta v(produtos[i], opcoes, fonte, layout.notaComPromocional);
                for (const TLinhaEtiqueta &linha : layout.linhas) {
                    const TLinhaVariante &var = linha.porFonte[size_t(fonte)];
                    if (!avalia(var.quando[size_t(pos)], opcoes, &v))
                        continue;
                    saida += texto(var.em[size_t(pos)], &v, opcoes, d);
                    saida += u'"';
                    // Escaping comes after the slicing done by valor, so a range counts the
                    // characters of the data and cannot cut an escape pair in two.
                    saida += EscapaCampoEpl2(texto(var.dado[size_t(pos)], &v, opcoes, d));
                    saida += QLatin1String("\"\r\n");
                }
                if (--resta < 1) {
                    ++i;
                    // Runs while the text is still being built, before any byte is returned, and
                    // is not called for products skipped for their count.
                    if (produtoConcluido)
                        produtoConcluido();
                    // A next product with a count below 1 closes the form early; the outer loop
                    // then steps over it.
                    resta = i < n ? produtos[i].quantidade : 0;
                }
            }
            for (const TComandoEtiqueta &c : layout.fim)
                comando(c);
        }
    }
    return platform::toCp1252(saida);
}

} // namespace tavil::backoffice::labels
