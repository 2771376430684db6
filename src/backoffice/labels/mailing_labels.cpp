#include "backoffice/labels/mailing_labels.h"

#include <algorithm>

#include "backoffice/labels/sheet_labels.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

std::optional<int> DVPostNet(const QString &cep)
{
    const QString d = shared::ApenasNumeros(cep);
    if (d.isEmpty())
        return 0;
    if (d.size() < 8)
        return std::nullopt;
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += d.at(i).digitValue();
    return (10 - soma % 10) % 10;
}

QString BarrasPostNet(const QString &digitos)
{
    static const char *kDigitos[10] = {"||...", "...||", "..|.|", "..||.", ".|..|",
                                       ".|.|.", ".||..", "|...|", "|..|.", "|.|.."};
    if (digitos.isEmpty())
        return {};
    QString r = QStringLiteral("|");
    for (QChar c : digitos) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        r += QLatin1String(kDigitos[c.digitValue()]);
    }
    return r + QLatin1Char('|');
}

namespace {

QString junta(const QString &a, const QString &sep, const QString &b)
{
    return b.isEmpty() ? a : a + sep + b;
}

TEtiquetaMala etiqueta(const TClienteMala &c, const TOpcoesMala &o, bool *cepRuim)
{
    TEtiquetaMala e;
    const QString prefixo = o.prefixoA ? QStringLiteral("À ") : QString();
    if (o.nomeFantasia) {
        e.nomeFantasia = c.nomeFantasia;
        e.semNome = c.nomeFantasia.isEmpty();
        e.nome = e.semNome ? QStringLiteral("vazio") : prefixo + c.nomeFantasia; // "vazio" prints no name
    } else {
        e.nome = prefixo + c.nome;
    }
    if (!c.contato.isEmpty())
        e.contato = QStringLiteral("A/C ") + c.contato;
    QString cep, cidade, uf;
    if (o.endCobranca) {
        e.enderecoCobranca = c.cobEndereco;
        e.endereco = junta(c.cobEndereco, QStringLiteral(", "), c.cobNumero);
        e.bairro = junta(c.cobBairro, QStringLiteral(" - "), c.cobComplemento);
        cep = c.cobCep;
        cidade = c.cobCidade;
        uf = c.cobUf;
    } else {
        e.endereco = junta(c.endTipo + QLatin1Char(' ') + c.endLogradouro, QStringLiteral(", "), c.endNumero);
        e.bairro = junta(c.endBairro, QStringLiteral(" - "), c.endComplemento);
        cep = c.endCep;
        cidade = c.cidade;
        uf = c.uf;
    }
    const QString digitos = shared::ApenasNumeros(cep);
    const std::optional<int> dv = DVPostNet(digitos);
    *cepRuim = !dv || digitos.isEmpty();
    QString parteCep;
    if (!*cepRuim) {
        e.cep = digitos.left(8) + QString::number(*dv);
        parteCep = digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3);
    }
    e.linhaCep = parteCep + QStringLiteral(" - ") + cidade + QStringLiteral(" - ") + uf;
    return e;
}

} // namespace

TResultadoMala MontaEtiquetasMalaDireta(const std::vector<TClienteMala> &clientes, const TOpcoesMala &opcoes)
{
    TResultadoMala r;
    const int brancos = EtiquetasEmBranco(opcoes.colunas, opcoes.linha, opcoes.coluna);
    std::vector<TEtiquetaMala> etiquetas;
    for (const TClienteMala &c : clientes) {
        bool cepRuim = false;
        const TEtiquetaMala e = etiqueta(c, opcoes, &cepRuim);
        if (cepRuim)
            r.cepInvalido << c.nome;
        for (int i = 0; i < std::max(opcoes.porCliente, 1); ++i)
            etiquetas.push_back(e);
    }
    std::stable_sort(etiquetas.begin(), etiquetas.end(),
                     [](const TEtiquetaMala &a, const TEtiquetaMala &b) { return a.nome < b.nome; });
    for (int i = 0; i < brancos; ++i) {
        TEtiquetaMala b;
        b.branco = true;
        r.etiquetas.push_back(b);
    }
    for (const TEtiquetaMala &e : etiquetas) {
        if (opcoes.nomeFantasia && e.nomeFantasia.isEmpty())
            ++r.semNomeFantasia;
        if (opcoes.endCobranca && e.enderecoCobranca.isEmpty())
            ++r.semEnderecoCobranca;
        r.etiquetas.push_back(e);
    }
    return r;
}

QStringList AvisosMalaDireta(const TResultadoMala &r)
{
    const QString fim = QStringLiteral("\r\rVerifique antes de fazer a impressão.");
    QStringList a;
    if (r.semNomeFantasia > 0)
        a << QString::number(r.semNomeFantasia) +
                 QStringLiteral(" etiqueta(s) encontrada(s) sem o nome fantasia cadastrado.") + fim;
    if (r.semEnderecoCobranca > 0)
        a << QString::number(r.semEnderecoCobranca) +
                 QStringLiteral(" etiqueta(s) encontrada(s) sem o endereço de cobrança cadastrado.") + fim;
    if (!r.cepInvalido.isEmpty())
        a << QStringLiteral(
                 "Os clientes abaixo não têm um CEP de oito dígitos; suas etiquetas serão impressas "
                 "sem o código de barras:\r") +
                 r.cepInvalido.join(QLatin1Char('\r'));
    return a;
}

} // namespace tavil::backoffice::labels
