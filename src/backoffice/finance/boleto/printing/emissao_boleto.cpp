#include "backoffice/finance/boleto/printing/emissao_boleto.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include "platform/core/program_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_output.h"
#include "shared/routines/finance/boleto_numbers.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/whatsapp_queue.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::MessageKind;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

QString PastaPDFPadrao()
{
    return platform::programFolder() + QStringLiteral("/PDF/");
}

QString PastaImagensBoleto()
{
    return platform::programFolder() + QStringLiteral("/imagens");
}

QString NomeArquivoPDFBoleto(const QString &pasta, const QString &documento)
{
    QString nome;
    for (const QChar c : documento) {
        const bool aceito =
            (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' || c == u'.';
        nome += aceito ? c : u'_';
    }
    QString base = pasta;
    if (!base.isEmpty() && !base.endsWith(u'/'))
        base += u'/';
    return base + QStringLiteral("boleto_") + nome + QStringLiteral(".pdf");
}

bool ExportaPDFBoleto(TModeloBoleto modelo, const std::vector<TBoletoFR> &boletos,
                      const TEmitenteBoleto &emitente, bool comprovanteEntrega, const QString &arquivo)
{
    try {
        auto relatorio =
            CriaRelatorioBoleto(modelo, boletos, emitente, comprovanteEntrega, PastaImagensBoleto());
        relatorio->prepare();
        return platform::report::exportPdf(relatorio->prepared(), arquivo);
    } catch (const platform::report::ReportError &) {
        return false;
    }
}

QStringList GerarPDFs(std::vector<TBoletoFR> &boletos, TModeloBoleto modelo, const TEmitenteBoleto &emitente,
                      bool comprovanteEntrega, const QString &pasta)
{
    const QString destino = pasta.isEmpty() ? PastaPDFPadrao() : pasta;
    QDir().mkpath(destino);
    QStringList arquivos;
    for (TBoletoFR &b : boletos) {
        b.caminhoArquivo.clear();
        const QString arquivo = NomeArquivoPDFBoleto(destino, b.numeroDocumento);
        if (ExportaPDFBoleto(modelo, {b}, emitente, comprovanteEntrega, arquivo)) {
            b.caminhoArquivo = arquivo;
            arquivos << arquivo;
        }
    }
    return arquivos;
}

void ApagaPDFsDocumento(const QString &pasta, const QString &numeroDocumento)
{
    // Only a document numbered by instalment ("123-01") has sibling files; another document's are never
    // touched.
    const QString parcelaAtual = numeroDocumento.right(2);
    bool numerico = false;
    parcelaAtual.toInt(&numerico);
    if (numeroDocumento.size() < 4 || !numeroDocumento.contains(u'-') || !numerico)
        return;
    const QString base = numeroDocumento.chopped(2);
    for (int parcela = 1; parcela <= 12; ++parcela) {
        const QString arquivo =
            NomeArquivoPDFBoleto(pasta, base + QString::number(parcela).rightJustified(2, u'0'));
        if (QFile::exists(arquivo))
            QFile::remove(arquivo);
    }
}

std::vector<TEmailBoletos> AgrupaBoletosPorDocumento(const std::vector<TBoletoFR> &boletos)
{
    // One group per document (the number before "-"), in the order the documents first appear.
    const auto baseDe = [](const TBoletoFR &b) { return b.numeroDocumento.section(u'-', 0, 0); };
    std::vector<TEmailBoletos> grupos;
    std::vector<bool> agrupado(boletos.size(), false);
    for (std::size_t i = 0; i < boletos.size(); ++i) {
        if (agrupado[i])
            continue;
        TEmailBoletos g;
        g.base = baseDe(boletos[i]);
        for (std::size_t j = i; j < boletos.size(); ++j)
            if (!agrupado[j] && baseDe(boletos[j]) == g.base) {
                agrupado[j] = true;
                g.boletos.push_back(int(j));
            }
        grupos.push_back(std::move(g));
    }
    return grupos;
}

void EnviaBoletosEmail(platform::db::Connection &conexao, const std::vector<TBoletoFR> &boletos)
{
    for (const TEmailBoletos &g : AgrupaBoletosPorDocumento(boletos)) {
        shared::TEmailData dados;
        for (int i : g.boletos)
            if (!boletos[std::size_t(i)].caminhoArquivo.isEmpty())
                dados.Attachment << boletos[std::size_t(i)].caminhoArquivo;
        const TBoletoFR &ultimo = boletos[std::size_t(g.boletos.back())];
        dados.EMail = ultimo.emailCont;
        dados.Subject = QStringLiteral("Boleto bancário ") + ultimo.cedente;
        dados.Body = ultimo.textoCedente;
        int cliente = 0;
        {
            Query q(conexao, QStringLiteral("select ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
            q.param(QStringLiteral("ID")).setInteger(ultimo.idCtaRec);
            q.open();
            if (!q.eof() && !q.field(0).isNull())
                cliente = q.field(0).asInteger();
        }
        shared::TEmail envio(conexao, dados, cliente);
    }
}

bool EnviaBoletosWhatsApp(platform::db::Connection &conexao, const std::vector<TBoletoFR> &boletos,
                          const QString &nomeFantasia, QStringList &falhas)
{
    const QString remetente = shared::NumeroRemetenteFuncionario(0, &conexao);
    std::vector<const TBoletoFR *> ordem;
    for (const TBoletoFR &b : boletos)
        ordem.push_back(&b);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const TBoletoFR *a, const TBoletoFR *b) { return a->cliente < b->cliente; });
    // A message the queue refuses is told once the transaction ended (all or nothing is queued).
    shared::TMensagensAoSair mensagens;
    Transaction t(conexao);
    QSet<QString> saudados;
    for (const TBoletoFR *b : ordem) {
        const QString celular = shared::ApenasNumeros(b->dddCelul + b->foneCelul);
        if (celular.size() != 10 && celular.size() != 11) {
            if (!falhas.contains(b->nomeSacado))
                falhas << b->nomeSacado;
            continue;
        }
        shared::TParametroMessenger m;
        m.numeroOrigem = remetente;
        m.numeroDestino = b->dddCelul + b->foneCelul;
        m.idFuncionario = 0;
        if (!saudados.contains(b->cliente)) {
            saudados.insert(b->cliente);
            m.mensagem = QStringLiteral("Olá ") + b->nomeSacado +
                         QStringLiteral(". \rSegue o(s) boleto(s) emitido(s) pela empresa ") + nomeFantasia +
                         u'.';
            if (!shared::EnfileiraMensagemWhatsApp(m, &t))
                return false;
        }
        m.mensagem.clear();
        m.caminhoArquivo = b->caminhoArquivo;
        if (m.caminhoArquivo.isEmpty() || !shared::EnfileiraMensagemWhatsApp(m, &t))
            return false;
    }
    try {
        t.commit();
    } catch (const DbError &) {
        return false;
    }
    return true;
}

QString MensagemFalhasWhatsApp(const QStringList &falhas)
{
    return QStringLiteral("Não foi possível enviar o boleto pelo WhatsApp para os seguintes clientes:\r") +
           falhas.join(u'\r') + u'\r' +
           QStringLiteral(
               "Verifique se o telefone Celular está preenchido corretamente no cadastro desses clientes e "
               "tente novamente!");
}

bool GravaNossoNumerosBoletos(platform::db::Connection &conexao, std::vector<TBoletoFR> &boletos, bool grupo)
{
    const QString consulta =
        grupo ? QStringLiteral("select NOSSO_NUM from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = :ID")
              : QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = :ID");
    for (const TBoletoFR &b : boletos) {
        Query q(conexao, consulta);
        q.param(QStringLiteral("ID")).setInteger(b.idCtaRec);
        q.open();
        if (q.eof() || q.field(0).isNull() || q.field(0).asString() == b.nossoNumero)
            continue;
        const int resposta = shared::CaixaMensagem(
            QStringLiteral("Já existem boletos de outra carteira gerados para o documento ") +
                b.numeroDocumento + QStringLiteral("\r\rDeseja prosseguir com a geração dos novos boletos?"),
            QStringLiteral("Geração de Boletos"), platform::MbYesNo | platform::MbIconQuestion);
        if (resposta != platform::AnswerYes)
            return false;
    }
    QStringList foraDaEmissao;
    std::vector<TBoletoFR> gravados;
    // A number refused on the way is told once the transaction ended.
    shared::TMensagensAoSair mensagens;
    try {
        Transaction t(conexao);
        for (TBoletoFR &b : boletos) {
            if (!b.nossoNumero.isEmpty()) {
                const bool ok =
                    grupo ? shared::GravaNossoNumeroAgrupado(conexao, b.nossoNumero, b.idCtaCart, b.idCtaRec,
                                                             &t)
                          : shared::GravaNossoNumero(conexao, b.nossoNumero, b.idCtaCart, b.idCtaRec, &t);
                if (!ok) {
                    foraDaEmissao << b.numeroDocumento;
                    continue;
                }
            }
            gravados.push_back(b);
        }
        t.commit();
    } catch (const DbError &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os boletos.\r") + e.message(),
                               MessageKind::Warning);
        return false;
    }
    boletos = std::move(gravados);
    if (!foraDaEmissao.isEmpty())
        shared::MostraMensagem(QStringLiteral("Os boletos destes documentos não serão emitidos:\r") +
                                   foraDaEmissao.join(u'\r'),
                               MessageKind::Information);
    return true;
}

} // namespace tavil::backoffice::boleto
