/*
 * Turns the active products that have a bar code into the text file for a price-check terminal.
 * GeraArquivoTerminal drives the run: for Gertec it writes the photos first, then ProdutosTerminal
 * reads the rows and settles one price for each, ConteudoTerminal joins the lines laid out by
 * LinhaTerminal, and the result replaces the old file in one step. Prices stay integers in
 * ten-thousandths until numero formats them, so no floating point enters the rounding. A photo
 * that fails only adds a warning, while a product file that fails raises.
 */
#include "backoffice/labels/terminal_file.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"

namespace tavil::backoffice::labels {

using platform::db::Query;

namespace {

int decimaisValidos(int d)
{
    return d >= 2 && d <= 4 ? d : 2;
}

// A value in ten-thousandths brought to `casas` decimals, halves away from zero (as the database's cast).
qint64 arredonda(qint64 raw, int casas)
{
    // The step is 10 for each decimal dropped from the four in raw. With casas = 2 it is 100, so
    // 125050 (12.5050) becomes (125050 + 50) / 100 = 1251; with casas = 4 it is 1 and the value
    // passes unchanged.
    qint64 passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    const qint64 meio = passo / 2;
    // Integer division cuts toward zero, so a negative value is rounded as its positive
    // counterpart and negated again: -125050 gives -1251, mirroring the positive case.
    return (raw >= 0 ? (raw + meio) / passo : -((-raw + meio) / passo));
}

// "12.50": the value with `casas` decimals and a decimal point.
QString numero(qint64 raw, int casas)
{
    const qint64 v = arredonda(raw, casas);
    qint64 div = 1;
    for (int i = 0; i < casas; ++i)
        div *= 10;
    // The sign is split off before the division because a value such as -0.50 has a whole part of
    // 0, which would print without its minus.
    const qint64 a = v < 0 ? -v : v;
    // The remainder is padded with zeros to `casas` digits: 1205 with two decimals gives 12 and 5,
    // written "12.05" and not "12.5".
    return (v < 0 ? QStringLiteral("-") : QString()) + QString::number(a / div) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % div, casas, 10, QLatin1Char('0'));
}

// True only for a non-empty string of ASCII digits. QChar::isDigit would also accept the digits of
// other scripts, hence the explicit range.
bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

std::vector<TProdutoTerminal> ProdutosTerminal(platform::db::Connection &conexao,
                                               const TOpcoesTerminal &opcoes)
{
    // The fields are read below by position, 0 to 6, so a column added or moved here must be
    // matched there.
    Query q(conexao, QStringLiteral(
                         "select tei.ID_IDENTIFICADOR, p.COD_BARRA, e.DESCRICAO, e.PRC_VENDA, e.PRC_ATACADO, "
                         "(select sp.PRC_PROMOCIONAL from SP_PRECO_PROMOCIONAL(tei.ID_IDENTIFICADOR) sp), "
                         "p.COD_NCM from TB_EST_IDENTIFICADOR tei "
                         "join TB_ESTOQUE e on e.ID_ESTOQUE = tei.ID_ESTOQUE "
                         "join TB_EST_PRODUTO p on p.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
                         "where e.STATUS = 'A' and p.COD_BARRA is not null "
                         "order by tei.ID_IDENTIFICADOR"));
    std::vector<TProdutoTerminal> r;
    // Reads the row the query stands on; a null price counts as 0, which the choices below treat
    // as "no such price".
    const auto valor = [&](int i) { return q.field(i).isNull() ? qint64(0) : q.field(i).asCurrency().raw(); };
    for (q.open(); !q.eof(); q.next()) {
        TProdutoTerminal p;
        p.identificador = q.field(0).asInteger();
        p.codBarra = q.field(1).asString();
        p.descricao = q.field(2).asString();
        const qint64 varejo = valor(3);
        const qint64 atacado = valor(4);
        const qint64 promocao = valor(5);
        // Promotion is tested last and so overrides wholesale, even when dearer: retail 10.00,
        // wholesale 8.00 and promotion 9.00 with both options on give 9.00. With no option on, or
        // no price above 0 for those chosen, retail remains.
        p.preco = opcoes.atacado && atacado > 0 ? atacado : varejo;
        if (opcoes.promocional && promocao > 0)
            p.preco = promocao;
        p.ncm = q.field(6).asString();
        r.push_back(p);
    }
    return r;
}

QString ArquivoTerminal(TTerminalConsulta terminal)
{
    switch (terminal) {
    case TTerminalConsulta::Elgin:
        return QStringLiteral("Produtos.txt");
    case TTerminalConsulta::Gertec:
        return QStringLiteral("PRICETAB.txt");
    case TTerminalConsulta::Smak:
        return QStringLiteral("MTC.txt");
    case TTerminalConsulta::Sweda:
        return QStringLiteral("SwedaP.txt");
    case TTerminalConsulta::Nenhum:
        break;
    }
    return {};
}

QString LinhaTerminal(const TProdutoTerminal &p, const TOpcoesTerminal &opcoes)
{
    const QString barra = QStringLiteral("|");
    const QString preco = numero(p.preco, decimaisValidos(opcoes.decimais));
    switch (opcoes.terminal) {
    case TTerminalConsulta::Elgin:
        return p.codBarra + barra + p.descricao.trimmed() + barra + preco;
    case TTerminalConsulta::Gertec:
    case TTerminalConsulta::Smak:
        return p.codBarra + barra + p.descricao.trimmed() + barra + preco + barra;
    // Fixed columns: 13 for the code, 20 for the description and 12 for the price, 45 characters
    // without separators. Longer codes and descriptions are cut; a short code is filled with zeros
    // on the left, "789" becoming "0000000000789".
    case TTerminalConsulta::Sweda: {
        const QString codigo =
            p.codBarra.size() >= 13 ? p.codBarra.left(13) : p.codBarra.rightJustified(13, QLatin1Char('0'));
        QString descricao = p.descricao;
        // A ";" inside the description would read as a field boundary. It becomes a space rather
        // than being removed, so the text keeps its length.
        if (opcoes.separar)
            descricao.replace(QLatin1Char(';'), QLatin1Char(' '));
        descricao = descricao.left(20).leftJustified(20, QLatin1Char(' '));
        // The price has two decimals here whatever opcoes.decimais says, and loses its point:
        // 125000 gives "12.50", then "1250", then "000000001250".
        QString centavos = numero(p.preco, 2).remove(QLatin1Char('.'));
        centavos = centavos.size() >= 12 ? centavos.left(12) : centavos.rightJustified(12, QLatin1Char('0'));
        if (!opcoes.separar)
            return codigo + descricao + centavos;
        return codigo + QLatin1Char(';') + descricao + QLatin1Char(';') + centavos + QStringLiteral(";0;") +
               (p.ncm.isEmpty() ? QStringLiteral("0") : p.ncm) + QStringLiteral(";0");
    }
    case TTerminalConsulta::Nenhum:
        break;
    }
    return {};
}

QByteArray ConteudoTerminal(const std::vector<TProdutoTerminal> &produtos, const TOpcoesTerminal &opcoes)
{
    QByteArray r;
    // The columns are laid out in characters before the conversion; Windows-1252 uses one byte for
    // each character it has, so they keep their widths in the file.
    for (const TProdutoTerminal &p : produtos)
        r += platform::toCp1252(LinhaTerminal(p, opcoes)) + "\r\n";
    return r;
}

TResultadoTerminal GeraArquivoTerminal(platform::db::Connection &conexao, const QString &pasta,
                                       const TOpcoesTerminal &opcoes)
{
    // Refused before anything touches the disk: without a terminal there is neither a file name
    // nor a line layout.
    if (opcoes.terminal == TTerminalConsulta::Nenhum)
        throw std::invalid_argument("terminal de consulta não escolhido");
    TResultadoTerminal r;
    const QDir base(pasta);
    if (opcoes.terminal == TTerminalConsulta::Gertec) {
        // The result is not tested here: if the folder cannot be made, opening each photo fails
        // and the warnings below report it.
        base.mkpath(QStringLiteral("imagens"));
        Query q(conexao,
                QStringLiteral("select ID_IDENTIFICADOR, FOTO, COD_BARRA from TB_EST_PRODUTO where FOTO is "
                               "not null and COD_BARRA is not null order by ID_IDENTIFICADOR"));
        for (q.open(); !q.eof(); q.next()) {
            const QString codigo = q.field(2).asString();
            bool gravou = false;
            if (soDigitos(codigo)) { // the code names the file: nothing is written outside "imagens"
                QSaveFile f(base.filePath(QStringLiteral("imagens/") + codigo + QStringLiteral(".jpg")));
                // The && chain reaches commit only after a successful open and write. QSaveFile
                // works on a temporary file, so without commit a photo already there is left as it
                // was.
                gravou = f.open(QIODevice::WriteOnly) && f.write(q.field(1).asBytes()) >= 0 && f.commit();
            }
            if (!gravou)
                r.avisos << QStringLiteral("Não foi possível salvar a imagem do produto Identificador: ") +
                                QString::number(q.field(0).asInteger());
        }
    }
    // The content is complete before the target is opened, so a database error while reading the
    // products leaves the previous file in place.
    const QByteArray conteudo = ConteudoTerminal(ProdutosTerminal(conexao, opcoes), opcoes);
    if (!base.mkpath(QStringLiteral("terminal")))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.")
                                     .arg(base.filePath(QStringLiteral("terminal")))
                                     .toStdString());
    r.caminho = base.filePath(QStringLiteral("terminal/") + ArquivoTerminal(opcoes.terminal));
    QSaveFile f(r.caminho);
    // A short write counts as a failure too. The old file is replaced only by commit, so each of
    // these failures keeps it whole.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                     .arg(r.caminho, f.errorString())
                                     .toStdString());
    return r;
}

QString MensagemArquivoTerminal(const QString &caminho)
{
    return QStringLiteral("Dados gravados com sucesso.\r\r") + QStringLiteral("Arquivo gerado em: ") +
           caminho + QLatin1Char('.');
}

} // namespace tavil::backoffice::labels
