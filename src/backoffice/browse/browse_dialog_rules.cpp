/*
 * Turns what the filter and search dialogs hold into values the browse windows can use, and keeps
 * each employee's search settings in the database. Field kinds and display formats become the
 * field list that conditions may name, while typed dates, times and documents are checked and
 * brought to one form, with a null date or nullopt for bad input. The text history and the
 * module's search mode share one TB_FUNC_MOD_PARAMETRO_SIS row per employee and module; the filter
 * preferences go through GravaParametro instead. The functions hold no state, and the two that
 * touch the history row turn a database failure into false or default settings.
 */
#include "backoffice/browse/browse_dialog_rules.h"

#include <QTime>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using namespace platform;

namespace {

// Tied to the columns PESQUISA_0 to PESQUISA_9. LePreferenciasPesquisa lists those columns by hand
// and reads the two that follow as fields 10 and 11, so a change here must be made there too.
constexpr int kColunasHistorico = 10;
constexpr int kTamanhoHistorico = 60;

} // namespace

// A kind that falls to the default gives nullopt, and CamposDaLista then leaves the field out, so
// no condition can name it.
std::optional<TipoCampoFiltro> TipoCampoDoDataSet(FieldType tipo)
{
    switch (tipo) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return TipoCampoFiltro::Decimal;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftWord:
        return TipoCampoFiltro::Inteiro;
    case ftDate:
        return TipoCampoFiltro::Data;
    case ftTime:
        return TipoCampoFiltro::Hora;
    case ftMemo:
    case ftWideMemo:
        return TipoCampoFiltro::Memo;
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return TipoCampoFiltro::Texto;
    default:
        return std::nullopt;
    }
}

int DecimaisDoCampo(TipoCampoFiltro tipo, const QString &formatoExibicao)
{
    return tipo == TipoCampoFiltro::Inteiro ? 0 : shared::CasasDecimaisFormato(formatoExibicao);
}

CamposBrowse CamposDaLista(const QList<CampoLista> &campos)
{
    CamposBrowse r;
    for (const CampoLista &c : campos) {
        const auto tipo = TipoCampoDoDataSet(c.tipo);
        if (!tipo)
            continue;
        CampoBrowse b;
        // Names are kept in upper case, the same form CamposDaConsulta gives to the fields it
        // reads from a statement.
        b.nome = c.nome.toUpper();
        b.tipo = *tipo;
        b.decimais = DecimaisDoCampo(*tipo, c.formato);
        r << b;
    }
    return r;
}

bool NomeContem(const QString &nomeComponente, const char *marca)
{
    // The component name is upper-cased but the mark is compared as given, so callers must pass it
    // in upper case.
    return nomeComponente.toUpper().contains(QLatin1String(marca));
}

int LimiteTextoCampo(const QString &nomeComponente, int tamanho)
{
    // The limits count the punctuation: 999.999.999-99 has 14 characters and 99.999.999/9999-99
    // has 18, more than the 11 and 14 digits alone.
    if (NomeContem(nomeComponente, "CPF"))
        return 14;
    if (NomeContem(nomeComponente, "CNPJ"))
        return 18;
    return tamanho;
}

QStringList ColunasHistorico(const QStringList &itens)
{
    QStringList colunas;
    for (int i = 0; i < kColunasHistorico; ++i)
        colunas << QString();
    // n is the last column to fill. Three items give n = 2 and fill columns 0 to 2; twelve give n
    // = 9, so items 11 down to 2 are kept and items 0 and 1 dropped. An empty list gives -1, the
    // loop does not run and the ten columns stay empty.
    const int n = qMin(int(itens.size()) - 1, kColunasHistorico - 1);
    // Trimming only decides whether an item is blank; the stored text keeps its outer spaces.
    for (int c = n, i = int(itens.size()) - 1; c >= 0; --c, --i)
        colunas[c] = itens[i].trimmed().isEmpty() ? QString() : itens[i].left(kTamanhoHistorico);
    return colunas;
}

bool GravaHistoricoPesquisa(db::Connection &conexao, int modulo, int idFuncionario, const QStringList &itens,
                            std::optional<bool> pesquisaTodas)
{
    const QStringList colunas = ColunasHistorico(itens);
    QStringList nomes, valores;
    for (int i = 0; i < kColunasHistorico; ++i) {
        nomes << QStringLiteral("PESQUISA_%1").arg(i);
        valores << QStringLiteral(":P%1").arg(i);
    }
    // The column is named only when a value is given, so a write of the history alone leaves the
    // stored PESQUISA_TODAS untouched.
    if (pesquisaTodas) {
        nomes << QStringLiteral("PESQUISA_TODAS");
        valores << QStringLiteral(":TODAS");
    }
    try {
        db::Transaction t(conexao);
        db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, "
                           "%1) values (:F, :M, %2) matching (ID_FUNCIONARIO, ID_MODULO)")
                .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            &t);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        q.param(QStringLiteral("M")).setInteger(modulo);
        for (int i = 0; i < kColunasHistorico; ++i) {
            auto &p = q.param(QStringLiteral("P%1").arg(i));
            // Unused columns are written as null rather than skipped, which clears texts left by
            // an earlier, longer history.
            if (colunas[i].isEmpty())
                p.setNull();
            else
                p.setString(colunas[i]);
        }
        if (pesquisaTodas)
            q.param(QStringLiteral("TODAS"))
                .setString(*pesquisaTodas ? QStringLiteral("S") : QStringLiteral("N"));
        q.execute();
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false; // the row stays as it was
    }
}

PreferenciasPesquisa LePreferenciasPesquisa(db::Connection &conexao, int modulo, int idFuncionario)
{
    PreferenciasPesquisa p;
    try {
        db::Query q(conexao,
                    QStringLiteral(
                        "select PESQUISA_0, PESQUISA_1, PESQUISA_2, PESQUISA_3, PESQUISA_4, PESQUISA_5, "
                        "PESQUISA_6, PESQUISA_7, PESQUISA_8, PESQUISA_9, PESQUISA_TODAS, TIPO_PESQUISA "
                        "from TB_FUNC_MOD_PARAMETRO_SIS where (ID_MODULO = :M) and (ID_FUNCIONARIO = :F)"));
        q.param(QStringLiteral("M")).setInteger(modulo);
        q.param(QStringLiteral("F")).setInteger(idFuncionario);
        q.open();
        if (q.eof())
            return p;
        for (int i = 0; i < kColunasHistorico; ++i) {
            const QString v = q.field(i).asString();
            // Blank columns are skipped, so positions in historico need not match the column
            // numbers.
            if (!v.trimmed().isEmpty())
                p.historico << v;
        }
        p.pesquisaTodas = q.field(10).asString() == QLatin1String("S");
        if (!q.field(11).isNull())
            p.tipoModulo = int(q.field(11).asInteger());
    } catch (const std::exception &) {
        // Returns fresh defaults instead of p, which may already hold part of the history when a
        // later field fails.
        return {};
    }
    return p;
}

ModoTexto ModoTextoDoTipoFiltro(const QString &tipoFiltro)
{
    if (tipoFiltro == QLatin1String("INTEIRO"))
        return ModoTexto::CampoInteiro;
    if (tipoFiltro == QLatin1String("CONTENDO"))
        return ModoTexto::Contendo;
    // Takes in the stored "COMEÇANDO" as well as an empty or unknown value, so the accented text
    // is never compared.
    return ModoTexto::ComecandoCom;
}

void GravaPreferenciasFiltro(db::Connection &conexao, int idFuncionario, ModoTexto modo,
                             bool limparExistentes)
{
    if (modo == ModoTexto::CampoInteiro)
        shared::GravaParametro(conexao, QStringLiteral("TIPO_FILTRO"), QStringLiteral("INTEIRO"),
                               QStringLiteral("Filtra pelo campo Inteiro"), idFuncionario, true);
    else if (modo == ModoTexto::Contendo)
        shared::GravaParametro(conexao, QStringLiteral("TIPO_FILTRO"), QStringLiteral("CONTENDO"),
                               QStringLiteral("Filtra Contendo a informação"), idFuncionario, true);
    else
        shared::GravaParametro(conexao, QStringLiteral("TIPO_FILTRO"), QStringLiteral("COMEÇANDO"),
                               QStringLiteral("Filtra por Começando com..."), idFuncionario, true);
    if (limparExistentes)
        shared::GravaParametro(conexao, QStringLiteral("FILTRO_TOTAL"), QStringLiteral("S"),
                               QStringLiteral("Filtra todos os dados."), idFuncionario, true);
    else
        shared::GravaParametro(conexao, QStringLiteral("FILTRO_TOTAL"), QStringLiteral("N"),
                               QStringLiteral("Filtra os dados atuais."), idFuncionario, true);
}

int ModoPesquisaInicial(std::optional<int> tipoModulo, const QString &parametro)
{
    // The module row's own mode wins over the employee's parameter, even when it holds an
    // unexpected number: 7 gives starting with and the parameter is not looked at.
    if (tipoModulo) {
        if (*tipoModulo == 0)
            return shared::mfIgual;
        if (*tipoModulo == 2)
            return shared::mfContendo;
        return shared::mfComecandoCom;
    }
    if (parametro == QLatin1String("INTEIRO"))
        return shared::mfIgual;
    if (parametro == QLatin1String("CONTENDO"))
        return shared::mfContendo;
    return shared::mfComecandoCom;
}

// Inverse of the numeric branch of ModoPesquisaInicial: a mode stored here comes back as the same
// mode, so the two mappings must change together.
int TipoPesquisaGravar(int modoPesquisa)
{
    if (modoPesquisa == shared::mfIgual)
        return 0;
    if (modoPesquisa == shared::mfContendo)
        return 2;
    return 1;
}

// With today in March 2024, "05" becomes "05/" and gives 5 March 2024, "050224" gives 5 February
// 2024, and "5/2" takes the current year. A single "5" gets no slash, leaves one part and returns
// a null date.
QDate DataDigitada(const QString &texto, const QDate &hoje)
{
    QString t = texto.trimmed();
    const bool semBarra = !t.contains(QLatin1Char('/'));
    if (semBarra && t.size() == 6)
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4, 2);
    else if (semBarra && t.size() == 8)
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4, 4);
    else if (semBarra && t.size() == 2)
        t += QLatin1Char('/');
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() < 2 || partes.size() > 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = true;
    const int dia = partes[0].toInt(&ok1);
    const int mes = partes[1].isEmpty() ? hoje.month() : partes[1].toInt(&ok2);
    // An empty month was taken from today without a conversion, so its flag has to be set by hand
    // or the check below would reject the date.
    if (partes[1].isEmpty())
        ok2 = true;
    int ano = hoje.year();
    if (partes.size() == 3 && !partes[2].isEmpty()) {
        ano = partes[2].toInt(&ok3);
        // The number of digits decides, not the value: "49" becomes 2049 and "50" becomes 1950,
        // while a longer year is used as typed.
        if (partes[2].size() <= 2)
            ano += ano < 50 ? 2000 : 1900; // two-digit years as the regional settings read them
    }
    if (!ok1 || !ok2 || !ok3)
        return {};
    const QDate d(ano, mes, dia);
    return d.isValid() ? d : QDate();
}

QDate DataFinalAjustada(const QDate &inicial)
{
    if (inicial.day() == 1)
        return QDate(inicial.year(), inicial.month(), inicial.daysInMonth());
    // addMonths falls back to the month's last day when the day does not exist there: 31 January
    // 2024 gives 29 February 2024.
    return inicial.addMonths(1);
}

std::optional<QString> HoraDigitada(const QString &texto)
{
    QString t = texto;
    // Lets a partly filled mask count as a time: " 9:30:  " becomes "09:30:00".
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        return std::nullopt;
    return h.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QString> DocumentoFormatado(const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    // The length is checked first, so ValidaCnpjCpf sees only 11 digits (CPF) or 14 (CNPJ),
    // whatever punctuation was typed.
    if ((digitos.size() != 11 && digitos.size() != 14) || !shared::ValidaCnpjCpf(digitos))
        return std::nullopt;
    return shared::FormataCnpjCpf(digitos);
}

} // namespace tavil::backoffice
