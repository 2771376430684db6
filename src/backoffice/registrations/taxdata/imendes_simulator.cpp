/*
 * Turns the product tables into an XML document for the tax simulator, writes it to disk and, when
 * a command is set, runs that program on it. One query feeds a stream writer row by row, so the
 * whole document is held in memory before any file is opened. The issuer's state chooses which
 * rate column the query reads. The result struct is filled as the steps succeed, so an early
 * return tells the caller how far the run got.
 */
#include "backoffice/registrations/taxdata/imendes_simulator.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamWriter>

#include "backoffice/registrations/tax/estados.h"
#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Null gives an empty element, which keeps a rate that is not recorded apart from a rate of zero.
QString Numero(const platform::db::Field &f)
{
    return f.isNull() ? QString() : NumeroLocalIMendes(f.asCurrency());
}

} // namespace

QByteArray GeraXmlSimuladorIMendes(platform::db::Connection &conexao)
{
    const TEmitenteIMendes emitente = LeEmitenteIMendes(conexao);
    const QString ambiente = ConfigIMendes().ambienteTeste ? QStringLiteral("1") : QStringLiteral("2");
    // A side effect beyond the document: the shared state keeps this environment code after the
    // call.
    EstadoIMendes().AmbienteIMendes = ambiente;
    const QString uf = emitente.uf.toUpper();
    // The column name is spliced into the SQL, since an identifier cannot be a bound parameter, so
    // only a state found in the list gets that far. For example, "sp" becomes "UF_SP"; an unknown
    // state leaves the name empty.
    const QString colunaUF = EstadosBrasileiros().contains(uf) ? QStringLiteral("UF_") + uf : QString();

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("EnvioDados"));
    w.writeStartElement(QStringLiteral("Cabecalho"));
    w.writeTextElement(QStringLiteral("CNPJ"), emitente.cnpj);
    w.writeTextElement(QStringLiteral("UF"), emitente.uf);
    w.writeTextElement(QStringLiteral("CRT"), emitente.crt);
    w.writeTextElement(QStringLiteral("CNAE"), emitente.cnae);
    w.writeTextElement(QStringLiteral("codFaixa"), emitente.codFaixa);
    w.writeTextElement(QStringLiteral("tpConsulta"), ambiente);
    w.writeTextElement(QStringLiteral("versao"), kVersaoIMendes);
    w.writeTextElement(QStringLiteral("hash"), QStringLiteral("SIMULADOR"));
    // Closes "Cabecalho", so the products become its siblings under "EnvioDados".
    w.writeEndElement();

    platform::db::Query q(conexao);
    // Fields are read by position below, so a change to the select list must keep the indexes 0 to
    // 10 in step. The typed null stands in for the rate when the state is unknown, so field 10
    // still exists. The left join keeps products that have no rate row. A null CSOSN fails the
    // comparison just as an empty one does, and CST is taken.
    q.setSql(
        QStringLiteral(
            "select tei.ID_IDENTIFICADOR, tep.COD_BARRA, tes.DESCRICAO, tes.PRC_VENDA, tep.IPI, tep.COD_NCM, "
            "tep.MVA, tes.CST_PIS, case when tep.CSOSN <> '' then tep.CSOSN else tep.CST end, "
            "ttu.BASE_ICMS, %1 "
            "from TB_ESTOQUE tes join TB_EST_IDENTIFICADOR tei on tei.ID_ESTOQUE = tes.ID_ESTOQUE "
            "join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
            "left join TB_TAXA_UF ttu on ttu.ID_CTI = tes.ID_CTI "
            "where tes.ID_TIPOITEM <> 9 and tes.STATUS = 'A' order by tei.ID_IDENTIFICADOR")
            .arg(colunaUF.isEmpty() ? QStringLiteral("cast(null as numeric(18,4))")
                                    : QStringLiteral("ttu.") + colunaUF));
    for (q.open(); !q.eof(); q.next()) {
        const QString codBarra = q.field(1).asString().trimmed();
        w.writeStartElement(QStringLiteral("Produto"));
        // A code that CodigoBalanca accepts is sent as an empty EAN; "codigoInterno" still
        // identifies the product.
        w.writeTextElement(QStringLiteral("EAN"), CodigoBalanca(codBarra) ? QString() : codBarra);
        w.writeTextElement(QStringLiteral("codigoInterno"), QString::number(q.field(0).asInteger()));
        // Characters an XML document cannot hold are left out, as Limpar does.
        QString descricao = q.field(2).asString();
        bool valida = true;
        for (QChar c : descricao)
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
                c != QLatin1Char('\r'))
                valida = false;
        // Only a description holding a control character goes through Limpar; the others are
        // written exactly as stored.
        if (!valida)
            descricao = Limpar(descricao).trimmed();
        w.writeTextElement(QStringLiteral("descricao"), descricao);
        // the price with two decimals, rounded, and "." as the separator
        QString venda = platform::FormatFloat(QStringLiteral("0.00"), q.field(3).asCurrency());
        venda.replace(platform::DecimalSeparator, QLatin1Char('.'));
        w.writeTextElement(QStringLiteral("vVenda"), venda);
        w.writeTextElement(QStringLiteral("CSTCSOSN"), q.field(8).asString().trimmed());
        w.writeTextElement(QStringLiteral("pICMS"), Numero(q.field(10)));
        const platform::Currency cem = platform::Currency::fromRaw(100 * platform::Currency::Scale);
        // The table holds the taxed share of the base and the file wants the reduction: a
        // BASE_ICMS of 60 is written as a reduction of 40.
        w.writeTextElement(QStringLiteral("pRedBCICMS"), NumeroLocalIMendes(cem - q.field(9).asCurrency()));
        w.writeTextElement(QStringLiteral("pMVAST"), Numero(q.field(6)));
        w.writeTextElement(QStringLiteral("ncm"), q.field(5).asString().trimmed());
        w.writeTextElement(QStringLiteral("pIPI"), Numero(q.field(4)));
        w.writeTextElement(QStringLiteral("CSTPISCOFINSSaida"), q.field(7).asString().trimmed());
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

TResultadoSimulador GravaArquivoSimuladorIMendes(platform::db::Connection &conexao, const QString &arquivo)
{
    TResultadoSimulador r;
    // Built before the file is opened with Truncate, so an exception raised here leaves an earlier
    // file as it was.
    const QByteArray xml = GeraXmlSimuladorIMendes(conexao);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size()) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo +
                                   QLatin1Char('.'),
                               platform::MessageKind::Error);
        return r;
    }
    // Closing flushes the buffered bytes, so the simulator, a separate process, finds the content
    // on disk.
    f.close();
    r.gravado = true;
    // Only a name, set even when no simulator runs: "dados.xml" gives "dados.xml.html".
    r.relatorio = arquivo + QStringLiteral(".html");
    shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso."), platform::MessageKind::Information);
    const QString comando = ConfigIMendes().simulador;
    if (comando.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("O simulador do ") + kNomeServicoIMendes +
                QStringLiteral(" não está configurado nesta instalação.\rExecute o simulador com o "
                               "arquivo gerado:\r\r") +
                QFileInfo(arquivo).absoluteFilePath(),
            platform::MessageKind::Information);
        return r;
    }
    // Splits on spaces but keeps double-quoted parts whole, so a program path with spaces must be
    // quoted in the setting. A command of spaces alone yields no parts and ends the run with the
    // file written.
    QStringList partes = QProcess::splitCommand(comando);
    if (partes.isEmpty())
        return r;
    const QString programa = partes.takeFirst();
    QProcess processo;
    // Arguments set in the command come first, then the file's path, then "laudo".
    processo.start(programa, partes << QFileInfo(arquivo).absoluteFilePath() << QStringLiteral("laudo"));
    // The -1 lifts the default 30-second limit, so the calling thread blocks until the simulator
    // exits. Without the wait, the QProcess destructor would kill it on return.
    if (processo.waitForStarted())
        processo.waitForFinished(-1);
    r.simuladorChamado = true;
    return r;
}

} // namespace tavil::backoffice
