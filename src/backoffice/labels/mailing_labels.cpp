/*
 * Turns customers into mailing labels and lays them out on a columned sheet report.
 * ClientesMalaDireta reads the customers, MontaEtiquetasMalaDireta makes the label rows with the
 * unused positions in front, and AvisosMalaDireta words the problems counted on the way.
 * MontaRelatorioMalaDireta then puts the rows in a dataset and places text lines and bar code on
 * one band. The bars are drawn while the report prints; an empty cep in a label is the signal that
 * it gets none.
 */
#include "backoffice/labels/mailing_labels.h"

#include <algorithm>

#include <map>
#include <memory>

#include <QPainter>

#include "backoffice/labels/sheet_labels.h"
#include "backoffice/labels/sheet_report.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

// The digit is what the sum lacks to the next ten: 88010-000 sums to 17, which gives 3. Since no
// digits give 0, a caller that needs a real CEP must test for empty text itself.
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
    // The outer remainder is for sums that are already a multiple of ten: 20 gives 10 - 0 = 10,
    // which must become 0.
    return (10 - soma % 10) % 10;
}

// The result has five characters per digit plus two frame bars, so the nine digits of a label give
// 47. The range test in the loop also keeps the table index within 0 to 9.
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

void DesenhaPostNet(QPainter &painter, const QRectF &area, const QString &digitos)
{
    const QString barras = BarrasPostNet(digitos);
    if (barras.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    // 47 bars have 46 gaps between them, so the width is split into 93 equal steps; bar i starts
    // at step 2 * i and the last one ends on the right edge.
    const double passo = area.width() / (2 * barras.size() - 1); // a bar, a gap, ..., a bar
    painter.save();
    // With a pen, the outline would widen each bar into the gaps beside it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int i = 0; i < barras.size(); ++i) {
        const double altura = barras.at(i) == QLatin1Char('|') ? area.height() : area.height() * 0.4;
        painter.drawRect(QRectF(area.left() + 2 * i * passo, area.bottom() - altura, passo, altura));
    }
    painter.restore();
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
        // The word still takes part in the sort by name; semNome is what keeps it off the paper.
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
    // DVPostNet answers 0 when there are no digits, so empty text needs its own test to count as
    // bad.
    const std::optional<int> dv = DVPostNet(digitos);
    *cepRuim = !dv || digitos.isEmpty();
    QString parteCep;
    if (!*cepRuim) {
        // 88010-000 becomes 880100003 for the bars and stays 88010-000 in the printed line; digits
        // after the eighth are dropped from both.
        e.cep = digitos.left(8) + QString::number(*dv);
        parteCep = digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3);
    }
    e.linhaCep = parteCep + QStringLiteral(" - ") + cidade + QStringLiteral(" - ") + uf;
    return e;
}

} // namespace

// Each customer gives porCliente equal labels, at least one. A bad CEP is listed once per
// customer, but the two counters run over labels: a customer without a trade name and with three
// labels adds 3.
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
    // QString compares by character code, and names already carry their prefix: with "À " in
    // front, the "vazio" labels come first, because "v" has the lower code. Customers of equal
    // name keep their input order.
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

// Rows are collected by id and then handed out in the order of the list, as the query sets no
// order. Ids not found are left out, a repeated id gives its customer again, and an empty list
// runs no query.
std::vector<TClienteMala> ClientesMalaDireta(platform::db::Connection &conexao,
                                             const QList<int> &identificadores)
{
    std::map<int, TClienteMala> achados;
    // Blocks keep each IN list at 1000 ids or fewer: 2500 ids run as 1000, 1000 and 500.
    for (qsizetype i = 0; i < identificadores.size(); i += 1000) {
        QStringList ids;
        for (int id : identificadores.mid(i, 1000))
            ids << QString::number(id); // integers only
        platform::db::Query q(
            conexao,
            QStringLiteral(
                "select c.ID_CLIENTE, c.NOME, c.NOME_FANTA, c.CONTATO, c.END_TIPO, c.END_LOGRAD, "
                "c.END_NUMERO, c.END_COMPLE, c.END_BAIRRO, c.END_CEP, c.CIDADE, c.UF, "
                "case when coalesce(e.END_TIPO, '') <> '' then e.END_TIPO || ' ' || coalesce(e.END_LOGRAD, "
                "'') "
                "else e.END_LOGRAD end, e.END_NUMERO, e.END_BAIRRO, e.END_COMPLE, e.END_CEP, cid.NOME, "
                "cid.SIGLA_UF from V_CLIENTES c "
                "left join TB_CLI_END_CMPL e on e.ID_CLIENTE = c.ID_CLIENTE and e.ID_TIPOEND = 1 "
                "left join TB_CIDADE_SIS cid on cid.ID_CIDADE = e.ID_CIDADE "
                "where c.ID_CLIENTE in (%1)")
                .arg(ids.join(QLatin1Char(','))));
        for (q.open(); !q.eof(); q.next()) {
            const auto s = [&](int k) { return q.field(k).asString().trimmed(); };
            // Members are filled by position, so the select list, these indexes and the member
            // order of TClienteMala must change together; two swapped text columns would still
            // compile.
            TClienteMala c{q.field(0).asInteger(),
                           s(1),
                           s(2),
                           s(3),
                           s(4),
                           s(5),
                           s(6),
                           s(7),
                           s(8),
                           s(9),
                           s(10),
                           s(11),
                           s(12),
                           s(13),
                           s(14),
                           s(15),
                           s(16),
                           s(17),
                           s(18)};
            achados.emplace(c.idCliente, c); // the first billing address when there are more
        }
    }
    std::vector<TClienteMala> r;
    for (int id : identificadores)
        if (const auto it = achados.find(id); it != achados.end())
            r.push_back(it->second);
    return r;
}

void MontaRelatorioMalaDireta(platform::report::Report &r, const TFolhaEtiqueta &folha,
                              const TModeloEtiqueta &modelo, const std::vector<TEtiquetaMala> &etiquetas,
                              const TTextoAdicionalMala &adicional)
{
    namespace rep = platform::report;
    const QString nome = QStringLiteral("frxDBDatasetImpressao");
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("N"), QStringLiteral("END_CEP"), QStringLiteral("NOME"),
                    QStringLiteral("CONTATO"), QStringLiteral("ENDERECO"), QStringLiteral("END_BAIRRO"),
                    QStringLiteral("CEP_CIDADE_UF"), QStringLiteral("OBS")});
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        const TEtiquetaMala &e = etiquetas[i];
        // Values follow the column order above. N is the label's index, by which the print
        // callback finds it again. Blank positions need a row too, as it moves the first real
        // label to its place.
        dados->addRow({qint64(i), e.cep, e.nome, e.contato, e.endereco, e.bairro,
                       e.branco ? QString() : e.linhaCep, adicional.texto});
    }
    r.name = QStringLiteral("Etiquetas");
    r.setDataSet(nome, dados);
    const TGeometriaFolha g = GeometriaFolha(folha, modelo.margemSuperior, modelo.margemEsquerda);
    rep::Band &b = PaginaFolha(r, folha, modelo, nome);
    // tops of the objects per sheet: bars, name, contact, street, district, CEP line, additional text
    struct Topos
    {
        const char *chave;
        double t[7];
    };
    // Millimetres from the top of the label; -1 marks a sheet without the additional text. A key
    // not listed here falls back to the first entry.
    static const Topos topos[] = {{"DEZ_1", {3.0, 9.4, 17.0, 23.3, 29.7, 37.0, 45.0}},
                                  {"DEZ_2", {5.0, 11.4, 19.0, 25.3, 31.7, 39.0, 48.0}},
                                  {"QUATORZE", {1.2, 6.7, 13.4, 18.9, 24.5, 31.5, -1}},
                                  {"DEZOITO", {3.0, 9.4, 17.0, 23.3, 29.7, 37.2, -1}},
                                  {"VINTEUMA", {2.0, 7.5, 14.2, 19.7, 25.3, 32.0, -1}}};
    const Topos *t = &topos[0];
    for (const Topos &x : topos)
        if (folha.chave == QLatin1String(x.chave))
            t = &x;
    // Objects start 1.5 mm inside the label, so on a 63.5 mm label the text lines run from 1.5 to
    // 63.5.
    const double largura = g.larguraEtiqueta - 1.5;
    const auto campo = [&](const char *c) { return QStringLiteral("[%1.%2]").arg(nome, QLatin1String(c)); };
    rep::CustomObject &barras =
        b.addCustom(QStringLiteral("BarCode1"), rep::mmToUnits(1.5), rep::mmToUnits(t->t[0]),
                    rep::mmToUnits(std::min(largura - 1.5, 50.0)), rep::mmToUnits(4.0));
    barras.value = campo("END_CEP");
    barras.draw = [](QPainter &painter, const QRectF &rect, const QString &valor) {
        DesenhaPostNet(painter, rect, valor);
    };
    const char *campos[] = {"NOME", "CONTATO", "ENDERECO", "END_BAIRRO", "CEP_CIDADE_UF"};
    const char *nomes[] = {"mmNome", "mmContato", "mmEndereco", "mmBairro_CMPL", "mmCEP_CIDADE_UF"};
    std::vector<rep::TextObject *> linhas;
    for (int i = 0; i < 5; ++i) {
        rep::TextObject &x =
            b.addText(QLatin1String(nomes[i]), rep::mmToUnits(1.5), rep::mmToUnits(t->t[i + 1]),
                      rep::mmToUnits(largura), rep::mmToUnits(i == 0 || i == 3 ? 6 : 5), campo(campos[i]));
        x.wordWrap = false;
        // linhaModelo reads a null size as 0, so the lower limit of 1 matters for rows with no
        // stored size.
        x.style.fontSize = std::max(1, i == 0 ? modelo.tamanhoCodigo : modelo.tamanhoImpressao);
        linhas.push_back(&x);
    }
    rep::TextObject *obs = nullptr;
    if (t->t[6] >= 0) {
        obs = &b.addText(QStringLiteral("mmObsPadrao"), rep::mmToUnits(1.5), rep::mmToUnits(t->t[6]),
                         rep::mmToUnits(largura), rep::mmToUnits(5), campo("OBS"));
        obs->wordWrap = false;
        obs->style.fontSize = adicional.tamanho;
        obs->style.color = adicional.cor.isEmpty() ? QColor(Qt::black) : CorDoNomeEtiqueta(adicional.cor);
        obs->hAlign = adicional.alinhamento == 1   ? rep::HAlign::Right
                      : adicional.alinhamento == 2 ? rep::HAlign::Center
                                                   : rep::HAlign::Left;
    }
    // The callback runs after this function has returned, so it shares ownership of a copy instead
    // of pointing at the caller's vector.
    auto copia = std::make_shared<std::vector<TEtiquetaMala>>(etiquetas);
    rep::CustomObject *pb = &barras;
    rep::TextObject *nomeLinha = linhas[0];
    // Visibility is set both ways for each label, because the same objects serve them all and a
    // hidden one would stay hidden. The report is held by reference and its objects by pointer, so
    // the callback must not outlive them.
    b.beforePrint = [&r, nome, copia, pb, nomeLinha, obs](rep::Band &) {
        const TEtiquetaMala &e = copia->at(std::size_t(r.value(nome + QStringLiteral(".N")).toInt()));
        pb->visible = !e.branco && !e.cep.isEmpty(); // a CEP that is no CEP prints no bars
        nomeLinha->visible = !e.branco && !e.semNome;
        // The OBS column is filled in blank rows too, so the text has to be hidden there.
        if (obs)
            obs->visible = !e.branco;
    };
}

} // namespace tavil::backoffice::labels
