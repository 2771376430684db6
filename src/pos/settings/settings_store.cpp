/*
 * Moves the settings between their three stores and memory, driven by the key table, and copies
 * saved values into the sale screen's fields. Loading fetches the parameter rows first, then picks
 * text for each row from them or from an INI file, and passes it through NormalizaValor into a
 * TValoresConfiguracao keyed by id. Saving goes the other way: parameters inside one transaction,
 * files after its commit. Values must be loaded before they are saved, because an id missing from
 * the set is written as empty text, or as 0 for kind 3 integers.
 */
#include "pos/settings/settings_store.h"

#include <algorithm>

#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "pos/station/emitente.h"
#include "pos/station/station_files.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos {

namespace db = platform::db;

namespace {

const QString kSim = QStringLiteral("S"), kNao = QStringLiteral("N");

// An empty std::function throws when called, so it is tested first and counts as accepting the
// row.
bool aceita(const std::function<bool(const TChaveConfiguracao &)> &incluir, const TChaveConfiguracao &c)
{
    return !incluir || incluir(c);
}

// The key a parameter row is stored under.
QString chaveParametro(const TChaveConfiguracao &c, const TArquivosConfiguracao &arquivos)
{
    return c.comCnpj ? c.chave + shared::SomenteNumeros(arquivos.cnpj) : c.chave;
}

// The default passed is empty, so an absent key and an empty one look the same to the caller; the
// row's own default is applied later, by NormalizaValor.
QString leTextoIni(const QString &arquivo, const TChaveConfiguracao &c)
{
    return shared::LeParametroIni(arquivo, c.secao, c.chave, int(platform::FieldType::ftString), QString())
        .toString();
}

// The text written to a file for a value.
QString textoArquivo(const TChaveConfiguracao &c, const QString &valor)
{
    return c.formato == TFormato::Mensagem ? JuntaLinhasMensagem(valor) : valor;
}

void gravaArquivo(const QString &caminho, const QList<const TChaveConfiguracao *> &linhas,
                  const TValoresConfiguracao &valores)
{
    // With no rows accepted for this store, the file is not even opened.
    if (linhas.isEmpty())
        return;
    platform::IniFile arquivo(caminho, platform::IniFile::Mode::Batch);
    for (const TChaveConfiguracao *c : linhas) {
        const QString valor = valores.valor(c->id());
        const bool ok = c->kindInteiro ? arquivo.WriteInteger(c->secao, c->chave, valor.toInt())
                                       : arquivo.WriteString(c->secao, c->chave, textoArquivo(*c, valor));
        if (!ok)
            throw EGravacaoConfiguracao(c->id(),
                                        QStringLiteral("Não foi possível gravar a configuração %1 em %2: %3")
                                            .arg(c->id(), caminho, arquivo.lastError()));
    }
    if (!arquivo.UpdateFile())
        throw EGravacaoConfiguracao(caminho, arquivo.lastError());
}

} // namespace

// The CNPJ is copied at the call, so the result is a snapshot: call again once another company is
// loaded.
TArquivosConfiguracao ArquivosConfiguracaoEstacao()
{
    return {ArquivoIniEstacao(), ArquivoIniEmpresaEmUso(TEmitente::CNPJ), TEmitente::CNPJ};
}

QString JuntaLinhasMensagem(const QString &texto)
{
    QString r = texto;
    // The pair goes first: replacing "\n" and "\r" singly would turn "a\r\nb" into "a||||b", two
    // breaks instead of one.
    r.replace(QStringLiteral("\r\n"), QStringLiteral("||"));
    r.replace(QLatin1Char('\n'), QStringLiteral("||"));
    r.replace(QLatin1Char('\r'), QStringLiteral("||"));
    return r;
}

// Breaks come back as "\n" whatever they were before storing, and a "||" typed by the user also
// comes back as a break.
QString SeparaLinhasMensagem(const QString &armazenado)
{
    QString r = armazenado;
    r.replace(QStringLiteral("||"), QStringLiteral("\n"));
    return r;
}

QString NormalizaValor(const TChaveConfiguracao &c, const QString &lido)
{
    switch (c.formato) {
    case TFormato::Texto:
        return lido.isEmpty() ? c.padrao : lido;
    case TFormato::Mensagem:
        return SeparaLinhasMensagem(lido.isEmpty() ? c.padrao : lido);
    case TFormato::Inteiro: {
        bool ok = false;
        int v = lido.trimmed().toInt(&ok);
        // Text that is no number or overflows an int takes the default, which is then clamped too.
        // With a range of 1 to 10, "250" gives "10".
        if (!ok)
            v = c.padrao.toInt();
        if (c.minimo != c.maximo)
            v = std::clamp(v, c.minimo, c.maximo);
        return QString::number(v);
    }
    // The comparison is exact, case included: "s" reads as "N" under default "N", and "n" reads as
    // "S" under default "S".
    case TFormato::SimNao:
        if (c.padrao == kSim)
            return lido == kNao ? kNao : kSim;
        if (lido.isEmpty())
            return c.padrao; // empty when the row has no default (absent stays absent)
        return lido == kSim ? kSim : kNao;
    case TFormato::UmZero: {
        const QString t = lido.trimmed();
        // Parsed as a number so that "00" is also off; empty text or "abc" fails to parse and
        // stays on.
        if (c.padrao == QLatin1String("1")) {
            bool ok = false;
            const int v = t.toInt(&ok);
            return ok && v == 0 ? QStringLiteral("0") : QStringLiteral("1");
        }
        return t == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    }
    case TFormato::MenosUmZero: {
        const QString t = lido.trimmed();
        const bool on = t == QLatin1String("-1") || t == QLatin1String("1") ||
                        t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return on ? QStringLiteral("-1") : QStringLiteral("0");
    }
    case TFormato::Opcao: {
        const QString up = lido.trimmed().toUpper();
        // The table's spelling is returned, not the stored one: with "A|B", a stored " b " gives
        // "B".
        for (const QString &o : c.opcoes.split(QLatin1Char('|')))
            if (o.toUpper() == up)
                return o;
        return c.padrao;
    }
    case TFormato::Dinheiro: {
        platform::Currency v;
        if (!platform::Currency::tryParse(lido.trimmed(), &v))
            v = platform::Currency();
        return platform::FormatFloat(QStringLiteral("0.00"), v);
    }
    }
    return lido;
}

// Texto and Mensagem are kept raw because NormalizaValor would put the default back in place of a
// text the user has cleared.
void TValoresConfiguracao::define(const QString &id, const QString &valor)
{
    const TChaveConfiguracao *c = ChaveConfiguracao(id);
    if (!c || c->formato == TFormato::Mensagem || c->formato == TFormato::Texto)
        m_valores.insert(id, valor);
    else
        m_valores.insert(id, NormalizaValor(*c, valor));
}

// Accepts the "on" mark of all three flag formats without looking up the row; an absent id is off.
bool TValoresConfiguracao::ligado(const QString &id) const
{
    const QString v = valor(id);
    return v == kSim || v == QLatin1String("1") || v == QLatin1String("-1");
}

// An id without a row, or a row of a non-flag format, gets "S"/"N".
void TValoresConfiguracao::liga(const QString &id, bool ligado)
{
    const TChaveConfiguracao *c = ChaveConfiguracao(id);
    const TFormato f = c ? c->formato : TFormato::SimNao;
    QString v;
    if (f == TFormato::UmZero)
        v = ligado ? QStringLiteral("1") : QStringLiteral("0");
    else if (f == TFormato::MenosUmZero)
        v = ligado ? QStringLiteral("-1") : QStringLiteral("0");
    else
        v = ligado ? kSim : kNao;
    m_valores.insert(id, v);
}

int TValoresConfiguracao::inteiro(const QString &id) const
{
    return valor(id).toInt();
}

TValoresConfiguracao CarregaValoresConfiguracao(db::Connection &conexao,
                                                const TArquivosConfiguracao &arquivos)
{
    const auto &tabela = ChavesConfiguracao();
    QStringList chaves;
    for (const TChaveConfiguracao &c : tabela)
        if (!c.ehArquivo() || c.reservaParametro)
            chaves << chaveParametro(c, arquivos);
    QHash<QString, QString> parametros;
    {
        db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
        parametros = shared::LeParametrosCompartilhados(conexao, tr, chaves);
        tr.commit();
    }

    TValoresConfiguracao valores;
    for (const TChaveConfiguracao &c : tabela) {
        QString lido;
        if (!c.ehArquivo()) {
            lido = parametros.value(chaveParametro(c, arquivos));
        } else {
            lido = leTextoIni(c.armazem == TArmazem::Estacao ? arquivos.estacao : arquivos.empresa, c);
            // The parameter is a fallback: a station value that is not empty wins.
            if (lido.isEmpty() && c.reservaParametro)
                lido = parametros.value(c.chave);
        }
        // Normalised here because define leaves Texto and Mensagem as given; without this call
        // they would lose their defaults and keep "||".
        valores.define(c.id(), NormalizaValor(c, lido));
    }
    return valores;
}

// The base class holds the message as UTF-8 for what(); the QString copy spares callers the
// conversion.
EGravacaoConfiguracao::EGravacaoConfiguracao(const QString &chave, const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_chave(chave), m_mensagem(mensagem)
{
}

void GravaValoresConfiguracao(db::Connection &conexao, const TArquivosConfiguracao &arquivos,
                              const TValoresConfiguracao &valores,
                              const std::function<bool(const TChaveConfiguracao &)> &incluir,
                              const TEtapasGravacao &etapas)
{
    QList<const TChaveConfiguracao *> estacao, empresa;
    {
        db::Transaction tr(conexao);
        // The loop variable must stay a reference: the lists keep its address for use after the
        // loop.
        for (const TChaveConfiguracao &c : ChavesConfiguracao()) {
            if (c.somenteLeitura || !aceita(incluir, c))
                continue;
            if (c.armazem == TArmazem::Estacao) {
                estacao << &c;
                continue;
            }
            if (c.armazem == TArmazem::Empresa) {
                empresa << &c;
                continue;
            }
            const QString chave = chaveParametro(c, arquivos);
            try {
                shared::GravaParametroTransacao(conexao, tr, chave, valores.valor(c.id()), c.descricao);
            } catch (const std::exception &e) {
                // A single arg call fills both places, so a "%1" inside the error text is left
                // alone.
                throw EGravacaoConfiguracao(chave,
                                            QStringLiteral("Não foi possível gravar a configuração %1: %2")
                                                .arg(chave, QString::fromUtf8(e.what())));
            }
        }
        // Runs outside the try, so its exception reaches the caller unchanged and the commit is
        // skipped.
        if (etapas.antesDoCommit)
            etapas.antesDoCommit(tr);
        tr.commit();
    }
    // A file failure raises after the commit: the parameters stay saved and aposGravar is not
    // called.
    gravaArquivo(arquivos.estacao, estacao, valores);
    // arquivos.empresa may be the station file while the company has none, so with a CNPJ the path
    // is built from it, keeping company rows out of the station file.
    gravaArquivo(arquivos.cnpj.isEmpty() ? arquivos.empresa : ArquivoIniEmpresaEstacao(arquivos.cnpj),
                 empresa, valores);
    if (etapas.aposGravar)
        etapas.aposGravar();
}

void AplicaCamposTelaVenda(const TValoresConfiguracao &valores, TCamposTelaVenda &campos,
                           const std::function<bool(const TChaveConfiguracao &)> &incluir)
{
    for (const TChaveConfiguracao &c : ChavesConfiguracao()) {
        if (!aceita(incluir, c))
            continue;
        if (c.campo)
            campos.*(c.campo) = valores.ligado(c.id());
        if (c.campoTexto)
            campos.*(c.campoTexto) = valores.valor(c.id());
        // Relies on the flag having been set just above, in this same pass; if the row is not
        // accepted, the last seller is untouched.
        if (c.campo == &TCamposTelaVenda::bSolicitaVendedor && campos.bSolicitaVendedor)
            campos.iIDUltimoVendedor = campos.idFuncionarioAtual;
    }
    // Comes after the loop to override what the rows set, and applies whatever incluir accepts.
    if (!campos.bModoRestaurante) {
        campos.bControleMesa = false;
        campos.bBrask_AgruparItens = false;
    }
}

} // namespace tavil::pos
