/*
 * Copies the XML files of fiscal documents chosen by date or number range into one folder or zip
 * per document type, and writes a text summary of what was copied. Executa drives the run: for
 * each ticked type CopiaTipo asks Documentos for the database rows, turns them into file patterns
 * and hands each file found to CopiaArquivoXml. The summary lines and the list of outputs gather
 * in members along the way, and GravaResumo and EnviaEmail use them at the end. While m_zip is set
 * files go into the archive, otherwise into the folder.
 */
#include "shared/xml_copy/copia_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/archive/zip_writer.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

const QString kAguarde = QStringLiteral("Aguarde, copiando XMLs");

// Accepts one to nine digits after trimming, so " 42 " passes while "", "-5" and "1234567890" do
// not. Documentos relies on this when it converts the bounds without checking the conversion.
bool Numero(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    return digitos.match(texto.trimmed()).hasMatch();
}

// A null column reads as an empty string, and the padding of fixed-width columns is trimmed off.
QString Texto(const platform::db::Query &q, const char *campo)
{
    const auto &f = q.field(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

// Only a reference to the connection is kept, so it must outlive this object.
TCopiaXml::TCopiaXml(platform::db::Connection &conexao, TOpcoesCopiaXml opcoes)
    : m_conexao(conexao), m_opcoes(std::move(opcoes))
{
}

TCopiaXml::~TCopiaXml() = default;

// The same suffix goes into the summary name and the output names, which ties the files of one run
// together.
QString TCopiaXml::Sufixo() const
{
    return m_opcoes.porNumero ? SufixoNumerosCopiaXml(m_opcoes.numeroInicial, m_opcoes.numeroFinal)
                              : SufixoPeriodoCopiaXml(m_opcoes.dataInicial, m_opcoes.dataFinal);
}

QString TCopiaXml::ArquivoResumo() const
{
    return ArquivoResumoCopiaXml(m_opcoes.arquivoEscolhido, Sufixo());
}

// Only the folder of the chosen file counts here: "/dados/copia.txt" gives "/dados/".
QString TCopiaXml::PastaSaida() const
{
    return QFileInfo(m_opcoes.arquivoEscolhido).absolutePath() + QLatin1Char('/');
}

// An empty result means the type has no environment parameter; a parameter that exists but is
// blank counts as "0".
QString TCopiaXml::Ambiente(TTipoCopiaXml tipo) const
{
    const QString parametro = DadosTipoCopiaXml(tipo).ambiente;
    if (parametro.isEmpty())
        return QString();
    const QString valor = LeParametro(m_conexao, parametro).trimmed();
    return valor.isEmpty() ? QStringLiteral("0") : valor;
}

QList<TDocumentoCopiaXml> TCopiaXml::Documentos(TTipoCopiaXml tipo) const
{
    // Checked before any SQL is built; in date mode the number fields are not looked at.
    if (m_opcoes.porNumero && (!Numero(m_opcoes.numeroInicial) || !Numero(m_opcoes.numeroFinal)))
        throw ErroCopiaXml(
            QStringLiteral("Informe o número inicial e final das notas fiscais que deseja fazer o "
                           "backup"));
    const bool cte = tipo == TTipoCopiaXml::CTe;
    const bool sat = tipo == TTipoCopiaXml::CFeSat;
    // The authorization date applies only to NFe and NFCe. A CTe is filtered by its own issue
    // date, and a CFeSat by that of its sale, whatever the option says.
    QString data = QStringLiteral("nf.dt_emissao");
    if (cte)
        data = QStringLiteral("cte.dt_emissao");
    else if (!sat && m_opcoes.dataAutorizacao)
        data = QStringLiteral("nfe.emissao");
    const QString numero = cte ? QStringLiteral("cte.ct_numero") : QStringLiteral("nf.nf_numero");
    const QString serie = cte ? QStringLiteral("cte.ct_serie") : QStringLiteral("nf.nf_serie");
    // Each select names its columns `numero`, `serie`, `chave` and `status`, so one loop below
    // reads them all. The SAT select also fetches the key of the latest cancellation, the one with
    // the highest id, or null if there is none.
    QString sql;
    if (cte)
        sql = QStringLiteral("select cte.id_cte, cte.chave_cte as chave, cte.ct_numero as numero, "
                             "cte.ct_serie as serie, cte.status from tb_cte cte");
    else if (sat)
        sql =
            QStringLiteral("select sat.id_registro, sat.chave, nf.nf_numero as numero, nf.nf_serie as serie, "
                           "sat.status, (select first 1 c.chave from tb_sat_canc c where c.id_registro = "
                           "sat.id_registro order by c.id_sat_canc desc) as chave_canc from tb_sat sat "
                           "inner join tb_nfvenda nf on nf.id_nfvenda = sat.id_nfvenda");
    else
        sql = QStringLiteral(
            "select nf.nf_numero as numero, nf.nf_serie as serie, nfe.id_nfe as chave, nfe.status "
            "from tb_nfe nfe inner join tb_nfvenda nf on nf.id_nfvenda = nfe.id_nfvenda");
    // Both ends of the range are included. Only column names fixed above are put into the text;
    // what the user typed is bound as parameters.
    sql += m_opcoes.porNumero ? QStringLiteral(" where (%1 >= :inicial and %1 <= :final)").arg(numero)
                              : QStringLiteral(" where (%1 between :inicial and :final)").arg(data);
    // The series is ignored for SAT and when blank. The same flag decides below whether :serie is
    // bound, so clause and parameter stay in step.
    const bool filtraSerie = !sat && !m_opcoes.serie.trimmed().isEmpty();
    if (filtraSerie && m_opcoes.serie.trimmed().size() > 3)
        throw ErroCopiaXml(QStringLiteral("Série inválida: %1").arg(m_opcoes.serie.trimmed()));
    if (filtraSerie)
        sql += QStringLiteral(" and (%1 = :serie)").arg(serie);
    const QString ambiente = Ambiente(tipo);
    // The SAT select has no environment clause, so the parameter is skipped for it further down as
    // well.
    if (!sat)
        sql += cte ? QStringLiteral(" and (cte.ambiente = :ambiente)")
                   : QStringLiteral(" and (nfe.ambiente = :ambiente)");
    sql += QStringLiteral(" order by %1, %2").arg(numero, serie);

    // Declared before the query that uses it, so the query is destroyed first.
    platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(m_conexao, sql, &t);
    if (m_opcoes.porNumero) {
        q.param(QStringLiteral("inicial")).setInteger(m_opcoes.numeroInicial.trimmed().toLongLong());
        q.param(QStringLiteral("final")).setInteger(m_opcoes.numeroFinal.trimmed().toLongLong());
    } else {
        q.param(QStringLiteral("inicial")).setDate(m_opcoes.dataInicial);
        q.param(QStringLiteral("final")).setDate(m_opcoes.dataFinal);
    }
    if (filtraSerie)
        q.param(QStringLiteral("serie")).setString(m_opcoes.serie.trimmed());
    if (!sat)
        q.param(QStringLiteral("ambiente")).setString(ambiente);
    QList<TDocumentoCopiaXml> documentos;
    for (q.open(); !q.eof(); q.next()) {
        if (cte && q.field(QStringLiteral("ID_CTE")).isNull())
            continue;
        TDocumentoCopiaXml d;
        d.numero = Texto(q, "NUMERO");
        d.serie = Texto(q, "SERIE");
        d.chave = Texto(q, "CHAVE");
        d.status = Texto(q, "STATUS");
        // CHAVE_CANC exists only in the SAT select.
        if (sat)
            d.chaveCancelamento = Texto(q, "CHAVE_CANC");
        documentos << d;
    }
    return documentos;
}

// Adds one file to the open zip, or copies it to `destino` when there is none. The summary line is
// added last, so a failed copy is not listed.
void TCopiaXml::CopiaArquivoXml(const QString &origem, const QString &destino, const QString &linha)
{
    if (!QFileInfo(origem).isFile())
        return;
    if (m_zip) {
        // Stored under the bare file name, without its source folders.
        m_zip->addFile(QFileInfo(origem).fileName(), origem);
    } else {
        // QFile::copy does not overwrite, so a file from an earlier run has to be removed first.
        if (QFileInfo::exists(destino) && !QFile::remove(destino))
            throw ErroCopiaXml(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
        if (!QFile::copy(origem, destino))
            throw ErroCopiaXml(
                QStringLiteral("Não foi possível copiar o arquivo %1 para %2.").arg(origem, destino));
    }
    m_resumo << linha;
}

void TCopiaXml::CopiaTipo(TTipoCopiaXml tipo)
{
    // A type with no documents leaves no output and no heading in the summary.
    const QList<TDocumentoCopiaXml> documentos = Documentos(tipo);
    if (documentos.isEmpty())
        return;
    const QString saida = PastaSaida() + DadosTipoCopiaXml(tipo).saida + Sufixo();
    QString pasta;
    if (m_opcoes.compacta) {
        const QString zip = saida + QStringLiteral(".zip");
        if (QFileInfo(zip).isFile() && !QFile::remove(zip))
            throw ErroCopiaXml(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(zip));
        m_zip = std::make_unique<platform::archive::ZipWriter>(zip);
    } else {
        pasta = saida + QLatin1Char('/');
        // mkpath also succeeds when the folder exists. Files already there stay, except those
        // replaced under the same name.
        if (!QDir().mkpath(pasta))
            throw ErroCopiaXml(QStringLiteral("Não foi possível criar a pasta %1.").arg(saida));
    }
    m_resumo << CabecalhoResumo(tipo);
    // Emptied for each type, so a file is taken once within a type even when several patterns or
    // documents match it.
    m_tomados.clear();
    for (const TDocumentoCopiaXml &d : documentos) {
        for (const TGrupoPadroes &grupo : PadroesDocumento(tipo, d)) {
            for (const QString &padrao : grupo.padroes) {
                const QStringList achados = ArquivosDoPadrao(m_opcoes.pastaXml, padrao);
                for (const QString &arquivo : achados) {
                    if (m_tomados.contains(arquivo))
                        continue;
                    m_tomados.insert(arquivo);
                    const QString nome = QFileInfo(arquivo).fileName();
                    CopiaArquivoXml(arquivo, pasta + nome, LinhaResumo(tipo, d, nome));
                }
                // For such a group the patterns are alternatives in order of preference. If the
                // first finds nothing and the second finds two files, those two are taken and a
                // third pattern is not searched. Files already taken count as found here.
                if (grupo.primeiroQueExiste && !achados.isEmpty())
                    break;
            }
        }
    }
    if (m_zip) {
        // The archive is closed before its existence is tested, and the reset lets the next type
        // start without an open zip.
        m_zip->close();
        m_zip.reset();
        if (QFileInfo(saida + QStringLiteral(".zip")).isFile())
            m_saidas << saida + QStringLiteral(".zip");
    } else {
        m_saidas << saida;
    }
}

void TCopiaXml::GravaResumo() const
{
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves an earlier summary untouched.
    QSaveFile arquivo(ArquivoResumo());
    QByteArray texto;
    for (const QString &linha : m_resumo)
        texto += linha.toUtf8() + '\n';
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() || !arquivo.commit())
        throw ErroCopiaXml(QStringLiteral("Não foi possível gravar o resumo %1: %2")
                               .arg(ArquivoResumo(), arquivo.errorString()));
}

void TCopiaXml::EnviaEmail() const
{
    TEmailData dados;
    dados.EMail = LeParametro(m_conexao, QStringLiteral("NFE-CC_EMAIL")).trimmed();
    dados.Subject = QStringLiteral("Arquivos XMLs");
    dados.Body =
        QStringLiteral("Esta mensagem refere-se a cópia dos arquivos XMLs dos documentos fiscais conforme "
                       "consta nos anexos.\n\nEste e-mail foi criado pelo sistema Tavil PRO - Morvane "
                       "Software e Sistemas.\n") +
        LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("SITE_FABRICANTE"));
    dados.Attachment << ArquivoResumo();
    // Only zips that still exist are attached; m_saidas may also hold folders, which are passed
    // over.
    for (const QString &saida : m_saidas)
        if (saida.endsWith(QStringLiteral(".zip")) && QFileInfo(saida).isFile())
            dados.Attachment << saida;
    TEmail(m_conexao, dados, -1);
}

// Clears the results of an earlier run first, so one object can be run again. `Aguarde` is an
// optional callback, and each call with true is matched by one with false, on failure too.
void TCopiaXml::Executa()
{
    m_resumo.clear();
    m_saidas.clear();
    if (Aguarde)
        Aguarde(true, kAguarde);
    try {
        // The order of kTiposCopiaXml is also the order of the sections in the summary.
        for (TTipoCopiaXml tipo : kTiposCopiaXml) {
            const bool marcado = (tipo == TTipoCopiaXml::NFe && m_opcoes.modelos.nfe) ||
                                 (tipo == TTipoCopiaXml::NFCe && m_opcoes.modelos.nfce) ||
                                 (tipo == TTipoCopiaXml::CFeSat && m_opcoes.modelos.cfeSat) ||
                                 (tipo == TTipoCopiaXml::CTe && m_opcoes.modelos.cte);
            if (marcado)
                CopiaTipo(tipo);
        }
        GravaResumo();
    } catch (...) {
        m_zip.reset(); // a writer never closed leaves no file behind
        if (Aguarde)
            Aguarde(false, QString());
        // The caller gets the original exception once the wait notice is gone. No summary has been
        // put in place by then, though outputs of types already finished remain on disk.
        throw;
    }
    if (Aguarde)
        Aguarde(false, QString());
    // Sent outside the try block, after the summary is written and the wait notice closed, so an
    // error while mailing does not undo the copy. Without compression nothing is sent, even if
    // e-mail is chosen.
    if (m_opcoes.compacta && m_opcoes.enviaEmail)
        EnviaEmail();
}

QString PastaInicialCopiaXml()
{
    const QString pasta = platform::programFolder() + QStringLiteral("/CopiaXMLs");
    // Does nothing when the folder is already there, so this can be called every time.
    QDir().mkpath(pasta);
    return pasta;
}

} // namespace tavil::shared
