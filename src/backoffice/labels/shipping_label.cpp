/*
 * Turns a sale invoice into address labels for its volumes, from database to printer. LeDadosEnvio
 * reads the invoice, its customer and the store into plain texts, ArquivoEnderecamento makes EPL2
 * commands of those texts without touching the database, and EtiquetaEnderecamento checks the
 * input, runs both and then writes and sends the bytes. The volume count links the steps: it sets
 * how many labels are made, and a count of zero or less ends the run before a file is written.
 */
#include "backoffice/labels/shipping_label.h"

#include <cmath>

#include "backoffice/labels/epl2/epl2_engine.h"
#include "backoffice/labels/epl2/epl2_output.h"
#include "platform/core/cp1252.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::labels {

namespace {

// An unknown column, a query with no current row and a null value all give an empty text, so the
// address lines can be composed without checking each part.
QString Campo(const platform::db::Query &q, const char *nome)
{
    const int i = q.fieldIndex(QLatin1String(nome));
    if (i < 0 || q.eof())
        return {};
    const platform::db::Field f = q.field(i);
    return f.isNull() ? QString() : f.asString();
}

// The separator stays even when a side is empty: the district "Centro" without a complement gives
// "Centro - ".
QString Junta(const QString &a, const QString &sep, const QString &b)
{
    return a + sep + b;
}

} // namespace

TDadosEnvio LeDadosEnvio(platform::db::Connection &conexao, int idNFe)
{
    TDadosEnvio d;
    platform::db::Query nota(conexao,
                             QStringLiteral("select nf.*, t.NOME as TRANSPORT from V_NFV nf "
                                            "left join V_TRANSPORTADOR_NFV t on t.ID_NFVENDA = nf.ID_NFVENDA "
                                            "where nf.ID_NFVENDA = :ID_NFVENDA"));
    nota.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFe);
    nota.open();
    // An invoice that is not found returns the empty record; its volume count of 0 then makes
    // EtiquetaEnderecamento stop.
    if (nota.eof())
        return d;
    const int cliente = nota.field(QStringLiteral("ID_CLIENTE")).isNull()
                            ? 0
                            : nota.field(QStringLiteral("ID_CLIENTE")).asInteger();
    d.transportadora = Campo(nota, "TRANSPORT");
    d.numero = Campo(nota, "NF_NUMERO");
    d.serie = Campo(nota, "NF_SERIE");
    d.volumes = Campo(nota, "QTD_VOLUME");
    const platform::db::Field volumes = nota.field(QStringLiteral("QTD_VOLUME"));
    // Halves round away from zero, so 2.5 gives 3 labels. This number drives the label loop, while
    // the total printed on each label is the database's text kept in d.volumes.
    d.quantidadeVolumes = volumes.isNull() ? 0 : int(std::lround(volumes.asDouble()));

    platform::db::Query cli(conexao, QStringLiteral("select * from V_CLIENTES where ID_CLIENTE = :ID"));
    cli.param(QStringLiteral("ID")).setInteger(cliente);
    cli.open();
    platform::db::Query entrega(
        conexao, QStringLiteral("select * from tb_cli_end_cmpl tec   inner join tb_cidade_sis tc on "
                                "tec.id_cidade = tc.id_cidade where   tec.id_tipoend = 2 and   "
                                "tec.id_cliente = :ID"));
    entrega.param(QStringLiteral("ID")).setInteger(cliente);
    entrega.open();
    TEnderecoEnvio &r = d.destinatario;
    r.nome = Campo(cli, "NOME");
    r.contato = Campo(cli, "CONTATO");
    r.fone = Junta(Campo(cli, "DDD_RESID"), QStringLiteral(" "), Campo(cli, "FONE_RESID"));
    // The street and district come from whichever query has the address: the delivery record when
    // there is one, else the customer's own. Both go through the same column names, so one
    // reference serves for either.
    const platform::db::Query &e = entrega.eof() ? cli : entrega;
    r.rua = Campo(e, "END_TIPO") + QLatin1Char(' ') + Campo(e, "END_LOGRAD") + QLatin1Char(' ') +
            Campo(e, "END_NUMERO");
    r.bairro = Junta(Campo(e, "END_BAIRRO"), QStringLiteral(" - "), Campo(e, "END_COMPLE"));
    // The city needs its own choice because the column names differ: the customer view has CIDADE
    // and UF, the delivery query takes NOME and SIGLA_UF from the joined city table.
    r.cidade = entrega.eof() ? Campo(cli, "END_CEP") + QLatin1Char(' ') + Campo(cli, "CIDADE") +
                                   QLatin1Char('/') + Campo(cli, "UF")
                             : Campo(entrega, "END_CEP") + QLatin1Char(' ') + Campo(entrega, "NOME") +
                                   QLatin1Char('/') + Campo(entrega, "SIGLA_UF");

    platform::db::Query emitente(conexao, QStringLiteral("select * from V_EMITENTE"));
    emitente.open();
    TEnderecoEnvio &s = d.remetente;
    s.nome = Campo(emitente, "NOME");
    s.contato = Campo(emitente, "CONTATO");
    s.rua = Campo(emitente, "END_TIPO") + QLatin1Char(' ') + Campo(emitente, "END_LOGRAD") +
            QLatin1Char(' ') + Campo(emitente, "END_NUMERO");
    s.bairro = Junta(Campo(emitente, "END_BAIRRO"), QStringLiteral(" "), Campo(emitente, "END_COMPLE"));
    s.cidade = Campo(emitente, "END_CEP") + QLatin1Char(' ') + Campo(emitente, "CIDADE") + QLatin1Char('/') +
               Campo(emitente, "UF");
    s.fone = Junta(Campo(emitente, "DDD_COMER"), QStringLiteral(" "), Campo(emitente, "FONE_COMER"));
    return d;
}

// Builds the labels as one text and converts it to CP1252 only at the end. Each pass of the loop
// adds a complete label, from header to print command, so no volumes means an empty result.
QByteArray ArquivoEnderecamento(const TDadosEnvio &d, const QString &modelo)
{
    QString saida;
    const auto linha = [&](const QString &l) { saida += l + QStringLiteral("\r\n"); };
    // a text line: the data cleaned, cut to its characters (from `de`, 0-based) and quoted
    const auto texto = [&](const char *inicio, const QString &dado, int tamanho, int de = 0) {
        // The order matters: the text is cut before it is escaped, so the limit counts characters
        // of the data and an escape sequence is not split at the cut.
        linha(QLatin1String(inicio) + QLatin1Char('"') +
              EscapaCampoEpl2(shared::TrocaAcentos(dado).mid(de, tamanho)) + QLatin1Char('"'));
    };
    // Opens a label with its setup commands. In EPL2 the N command clears the image buffer, so
    // this has to come before any text of the label; only the form length (Q) and the reference
    // point (R) differ between the models.
    const auto cabecalho = [&](const char *q, const char *r) {
        linha(QLatin1String(q));
        for (const char *l : {"q831", "rN", "S2", "ZT", "JF", "f100", "N"})
            linha(QLatin1String(l));
        linha(QLatin1String(r));
    };
    // P prints what the buffer holds, so this closes the label after its last text.
    const auto fim = [&] {
        linha(QStringLiteral("X0,239,1,0,240"));
        linha(QStringLiteral("P1,1"));
        linha(QStringLiteral("I8,A,001"));
    };
    const QString transportadora = QStringLiteral("Transportadora: ") + d.transportadora;
    const QString nota = QStringLiteral("Nota Fiscal: ") + d.numero + QLatin1Char('/') + d.serie;
    for (int i = 1; i <= d.quantidadeVolumes; ++i) {
        // With d.volumes "3", the second label reads "Volume 2/3".
        const QString volume = QStringLiteral("Volume ") + QString::number(i) + QLatin1Char('/') + d.volumes;
        // The 2 after the coordinates in the A commands turns the text by 180 degrees, which is
        // why the vertical positions go down from 740 to 110 as the label is read from top to
        // bottom.
        if (modelo == QLatin1String("1")) {
            const TEnderecoEnvio &r = d.destinatario, &s = d.remetente;
            cabecalho("Q400,024", "R4,0");
            linha(QStringLiteral("A760,740,2,5,1,1,N,\"DESTINATARIO\""));
            texto("A760,660,2,3,1,1,N,", r.nome, 60);
            texto("A760,640,2,3,1,1,N,", r.contato, 45);
            texto("A760,620,2,3,1,1,N,", r.rua, 45);
            // The street takes two lines of 45 characters: one of 60 puts characters 0 to 44 above
            // and the other 15 here. A street of 45 or fewer leaves this line as an empty quoted
            // text, and anything past 90 is dropped.
            texto("A760,600,2,3,1,1,N,", r.rua, 45, 45);
            texto("A760,580,2,3,1,1,N,", r.bairro, 45);
            texto("A760,560,2,3,1,1,N,", r.cidade, 45);
            texto("A760,530,2,4,1,1,N,", r.fone, 45);
            linha(QStringLiteral("A760,440,2,5,1,1,N,\"REMETENTE\""));
            texto("A760,360,2,3,1,1,N,", s.nome, 45);
            texto("A760,340,2,3,1,1,N,", s.contato, 45);
            texto("A760,320,2,3,1,1,N,", s.rua, 45);
            texto("A760,300,2,3,1,1,N,", s.rua, 45, 45);
            texto("A760,280,2,3,1,1,N,", s.bairro, 45);
            texto("A760,260,2,3,1,1,N,", s.cidade, 45);
            texto("A760,230,2,4,1,1,N,", s.fone, 45);
            texto("A760,170,2,4,1,1,N,", transportadora, 45);
            texto("A760,140,2,4,1,1,N,", nota, 45);
            texto("A760,110,2,4,1,1,N,", volume, 45);
            fim();
        } else if (modelo == QLatin1String("2")) {
            const TEnderecoEnvio &r = d.destinatario;
            cabecalho("Q0001,0", "R0,0");
            texto("A060,010,0,3,1,1,N,", r.nome, 45);
            texto("A060,030,0,3,1,1,N,", r.contato, 45);
            // This model keeps the street on one line, with up to 100 characters.
            texto("A060,050,0,3,1,1,N,", r.rua, 100);
            texto("A060,070,0,3,1,1,N,", r.bairro, 45);
            texto("A060,090,0,3,1,1,N,", r.cidade, 45);
            texto("A060,110,0,3,1,1,N,", r.fone, 45);
            texto("A060,130,0,3,1,1,N,", transportadora, 45);
            texto("A060,150,0,3,1,1,N,", nota, 45);
            texto("A060,170,0,3,1,1,N,", volume, 45);
            fim();
        }
    }
    return platform::toCp1252(saida);
}

// Both checks come before any output, so a refused call shows its message and leaves no file
// behind. The result is true only when the send reported success.
bool EtiquetaEnderecamento(platform::db::Connection &conexao, int iNFe, const QString &sMod,
                           const QString &pastaLocal, const QString &arquivoIniLocal)
{
    if (iNFe < 1) {
        shared::MostraMensagem(QStringLiteral("Necessário selecionar uma NF para imprimir."),
                               platform::MessageKind::Information);
        return false;
    }
    const TDadosEnvio dados = LeDadosEnvio(conexao, iNFe);
    if (dados.quantidadeVolumes <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Para realizar esta impressão, é necessário preencher a quantidade de "
                           "volumes na Nota Fiscal"),
            platform::MessageKind::Information);
        return false;
    }
    const QByteArray bytes = ArquivoEnderecamento(dados, sMod);
    // The file is written before the send, and the same bytes go to both. A failed send therefore
    // comes after the write.
    GravaArquivoEtiquetas(pastaLocal, kArquivoVolumes, bytes);
    if (!EnviaArquivoEtiquetas(bytes, arquivoIniLocal, pastaLocal, kArquivoVolumes)) {
        shared::MostraMensagem(kImpressoraNaoConfigurada, platform::MessageKind::Information);
        return false;
    }
    return true;
}

} // namespace tavil::backoffice::labels
