/*
 * Selects receivables with status 13 and no sending date, and writes them to a notary file grouped
 * in one block per district. GeraArquivoCartorio drives the work: it reads the settings, loads the
 * titles, picks a free file name, then writes each block while marking its titles in the same
 * transaction. DT_ENVIO_CARTORIO links the parts, since setting it takes a title out of the
 * pending list, the count and the next file. The remittance number is kept as a parameter and
 * advances by one per block. The other functions serve the settings and the two listings.
 */
#include "backoffice/finance/bankfiles/remittance/cartorio.h"

#include <stdexcept>

#include <QDir>
#include <QFileInfo>

#include "backoffice/finance/bankfiles/cnab/cartorio_registros.h"
#include "backoffice/finance/bankfiles/remittance/arquivo_temporario.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kContaCredito = u"CARTORIO_CONTA_CREDITO"_s;
const QString kApresentante = u"CARTORIO_CODIGO_APRESENTANTE"_s;
const QString kSequencia = u"NUMERO_SEQ_REMESSA_CARTORIO"_s;

// The pending condition without a select list, to be appended to one. kTitulos and
// PendentesCartorio repeat the same status and date tests, so a change to the rule must be made in
// all three.
const QString kPendentes = uR"(from TB_CTAREC_BOLETO TCB
join TB_CTAREC_ADIC TAD on TAD.ID_CTAREC = TCB.ID_CTAREC and TAD.ID_STATUS = 13
where TCB.DT_ENVIO_CARTORIO is null)"_s;

// The debtor's registration and city.
const QString kDevedor = uR"(left join TB_CLI_PJ TPJ on TPJ.ID_CLIENTE = TC.ID_CLIENTE
left join TB_CLI_PF TPF on TPF.ID_CLIENTE = TC.ID_CLIENTE
left join TB_CIDADE_SIS CID on CID.ID_CIDADE = TC.ID_CIDADE)"_s;

// The order matters: GeraArquivoCartorio starts a new block whenever the district changes, so the
// rows of one district must be adjacent. `%1` takes the joins of kDevedor, which must stay defined
// above this constant because both are initialized in order of definition.
const QString kTitulos =
    uR"(select TCB.NOSSO_NUM, TCR.DOCUMENTO, TCR.DT_EMISSAO, TCR.DT_VENCTO, TCR.VLR_CTAREC,
  substring(CID.NOME from 1 for 20) as CIDADE, BCT.ACEITE, substring(TC.NOME from 1 for 40) as NOME_DEVEDOR,
  coalesce(TPJ.CNPJ, TPF.CPF) as IDENTIFICACAO_DEVEDOR, TPF.IDENTIDADE, TC.END_TIPO, TC.END_LOGRAD, TC.END_NUMERO,
  TC.END_CEP, CID.SIGLA_UF, TC.END_BAIRRO, TCB.ID_CTAREC, TCC.ID_CIDADE_COMARCA
from TB_CTAREC_BOLETO TCB
join TB_CTAREC_ADIC TAD on TAD.ID_CTAREC = TCB.ID_CTAREC and TAD.ID_STATUS = 13
join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = TCB.ID_CTAREC
join TB_CLIENTE TC on TC.ID_CLIENTE = TCR.ID_CLIENTE
%1
left join TB_CIDADE_CARTORIO TCC on TCC.ID_CIDADE = TC.ID_CIDADE
left join TB_BANCO_CARTEIRA BCT on BCT.ID_CTA_CART = TCB.ID_CTA_CART
where TCB.DT_ENVIO_CARTORIO is null
order by TCC.ID_CIDADE_COMARCA, TC.ID_CIDADE, TC.END_CEP)"_s.arg(kDevedor);

// Reads the general value of a parameter, the row with ID_FUNCIONARIO 0. A missing row gives an
// empty string, which the callers' toInt turns into 0. Pass the transaction when the value must be
// read within it.
QString Parametro(Connection &conexao, Transaction *t, const QString &informacao)
{
    Query q(conexao, u"select CONTEUDO from TB_PARAMETRO where INFORMACAO = :I and ID_FUNCIONARIO = 0"_s, t);
    q.param(u"I"_s).setString(informacao);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Returns false, leaving `conta` untouched, when the account no longer exists. The left joins
// still find an account that has no wallet; its COD_CEDENTE is then null.
bool ContaDaConfig(Connection &conexao, int idConta, TContaCartorio &conta)
{
    Query q(conexao, uR"(select first 1 TBC.ID_CONTA, TBC.DESCRICAO, TBC.AGENCIA, TCC.COD_CEDENTE
from TB_BANCO_CTA TBC
left join TB_BANCO_CTA_CART BCC on BCC.ID_CONTA = TBC.ID_CONTA
left join TB_BANCO_CARTEIRA TCC on TCC.ID_CTA_CART = BCC.ID_CTA_CART
where TBC.ID_CONTA = :ID)"_s);
    q.param(u"ID"_s).setInteger(idConta);
    q.open();
    if (q.eof())
        return false;
    conta = {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()};
    return true;
}

TApresentanteCartorio Apresentante(Connection &conexao, const TConfigCartorio &config,
                                   const TContaCartorio &conta)
{
    Query q(conexao,
            u"select NOME, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, END_CEP, CIDADE, UF from V_EMITENTE"_s);
    q.open();
    TApresentanteCartorio a;
    a.Codigo = config.Apresentante;
    // Agency and assignor code are joined with no separator: "0123" and "45678" give "012345678".
    a.CodConta = conta.Agencia + conta.CodCedente;
    // If the view has no row, the presenter goes on with its code and account but without name and
    // address.
    if (!q.eof()) {
        a.Nome = q.field(0).asString();
        a.Cnpj = q.field(1).asString();
        a.EndTipo = q.field(2).asString();
        a.EndLograd = q.field(3).asString();
        a.EndNumero = q.field(4).asString();
        a.Cep = q.field(5).asString();
        a.Cidade = q.field(6).asString();
        a.Uf = q.field(7).asString();
    }
    return a;
}

} // namespace

TConfigCartorio LeConfigCartorio(Connection &conexao)
{
    TConfigCartorio c;
    c.IdConta = Parametro(conexao, nullptr, kContaCredito).toInt();
    c.Apresentante = Parametro(conexao, nullptr, kApresentante);
    return c;
}

std::vector<TContaCartorio> ContasCartorio(Connection &conexao)
{
    // The inner joins drop accounts without a wallet. `distinct` works on all four columns, so two
    // wallets with the same COD_CEDENTE give one row, and two with different codes give two.
    Query q(conexao, uR"(select distinct TBC.ID_CONTA, TBC.DESCRICAO, TBC.AGENCIA, TCC.COD_CEDENTE
from TB_BANCO_CTA TBC
join TB_BANCO_CTA_CART BCC on BCC.ID_CONTA = TBC.ID_CONTA
join TB_BANCO_CARTEIRA TCC on TCC.ID_CTA_CART = BCC.ID_CTA_CART
order by TBC.DESCRICAO)"_s);
    std::vector<TContaCartorio> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()});
    return r;
}

bool GravaConfigCartorio(Connection &conexao, int idConta, const QString &apresentante)
{
    // Tested before the transaction opens; a code made only of spaces counts as missing.
    if (idConta <= 0 || apresentante.trimmed().isEmpty())
        return false;
    Transaction t(conexao);
    shared::GravaParametroTransacao(conexao, t, kContaCredito, QString::number(idConta),
                                    u"Conta para credito dos títulos do cartório."_s);
    shared::GravaParametroTransacao(conexao, t, kApresentante, apresentante.trimmed().toUpper(),
                                    u"Código do apresentante no cartório."_s);
    t.commit();
    return true;
}

int QuantidadePendentesCartorio(Connection &conexao)
{
    Query q(conexao, u"select count(*) as QUANTIDADE_CARTORIO "_s + kPendentes);
    q.open();
    // No eof test is needed, since a count without grouping returns one row even when nothing
    // matches.
    return q.field(0).asInteger();
}

std::vector<TPendenteCartorio> PendentesCartorio(Connection &conexao)
{
    // `order by 9, 8` refers to column positions, here state and then city. The rows below are
    // also read by position, so adding or moving a column means adjusting both.
    Query q(conexao, uR"(select TCB.NOSSO_NUM, TCR.DOCUMENTO, TCR.DT_EMISSAO, TCR.DT_VENCTO, TCR.VLR_CTAREC,
  substring(TC.NOME from 1 for 40), coalesce(TPJ.CNPJ, TPF.CPF), substring(CID.NOME from 1 for 20) as CIDADE,
  CID.SIGLA_UF as UF
from TB_CTAREC_BOLETO TCB
join TB_CTAREC_ADIC TAD on TAD.ID_CTAREC = TCB.ID_CTAREC and TAD.ID_STATUS = 13
join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = TCB.ID_CTAREC
left join TB_CLIENTE TC on TC.ID_CLIENTE = TCR.ID_CLIENTE
%1
where TCB.DT_ENVIO_CARTORIO is null
order by 9, 8)"_s.arg(kDevedor));
    std::vector<TPendenteCartorio> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asDate(), q.field(3).asDate(),
                     q.field(4).asCurrency(), q.field(5).asString(), q.field(6).asString(),
                     q.field(7).asString(), q.field(8).asString()});
    return r;
}

std::vector<TRetornoCartorio> RetornoCartorio(Connection &conexao, const QDate &inicio, const QDate &fim)
{
    Query q(conexao, uR"(select TCB.NOSSO_NUM, TCR.DOCUMENTO, TC.NOME, TCB.NUMERO_PROTOCOLO_CARTORIO,
  TCB.TIPO_OCORRENCIA_CARTORIO, TCB.DT_PROTOCOLO_CARTORIO, TCR.DT_VENCTO, TCR.VLR_CTAREC, TCB.COD_IRREGUL_CARTORIO
from TB_CTAREC_BOLETO TCB
join TB_CONTA_RECEBER TCR on TCR.ID_CTAREC = TCB.ID_CTAREC
left join TB_CLIENTE TC on TC.ID_CLIENTE = TCR.ID_CLIENTE
where TCB.DT_PROTOCOLO_CARTORIO between :INICIO and :FIM
order by TCB.DT_PROTOCOLO_CARTORIO, TCB.NOSSO_NUM)"_s);
    q.param(u"INICIO"_s).setDate(inicio);
    q.param(u"FIM"_s).setDate(fim);
    std::vector<TRetornoCartorio> r;
    for (q.open(); !q.eof(); q.next()) {
        TRetornoCartorio l;
        l.NossoNum = q.field(0).asString();
        l.Documento = q.field(1).asString();
        l.Cliente = q.field(2).asString();
        l.NumeroProtocolo = q.field(3).asString();
        // Trimmed before the lookup on the next line, so padding from the database cannot spoil
        // the match.
        l.TipoOcorrencia = q.field(4).asString().trimmed();
        l.DescricaoOcorrencia = DescricaoOcorrenciaCartorio(l.TipoOcorrencia);
        l.DataProtocolo = q.field(5).asDate();
        l.Vencimento = q.field(6).asDate();
        l.Valor = q.field(7).asCurrency();
        l.CodigoIrregularidade = q.field(8).asString();
        r.push_back(std::move(l));
    }
    return r;
}

// Expected obstacles (no account, no presenter code, nothing pending, no free name) come back as a
// result with a message, while errors are thrown. Every one of those returns happens before the
// temporary file is created and before any title is marked.
TArquivoCartorio GeraArquivoCartorio(Connection &conexao, const TOpcoesCartorio &o)
{
    TArquivoCartorio r;
    const TConfigCartorio config = LeConfigCartorio(conexao);
    TContaCartorio conta;
    if (config.IdConta <= 0 || !ContaDaConfig(conexao, config.IdConta, conta)) {
        r.Resultado = TResultadoCartorio::SemConta;
        r.Mensagem = u"Nenhuma conta crédito informada!"_s;
        return r;
    }
    if (config.Apresentante.isEmpty()) {
        r.Resultado = TResultadoCartorio::SemApresentante;
        r.Mensagem = u"Código do Apresentante não configurado!"_s;
        return r;
    }
    const QString nenhum = u"Nenhum registro para envio!"_s;
    // An early way out before the presenter is read and the transaction opened. `Resultado` needs
    // no assignment because NadaPendente is its default.
    if (QuantidadePendentesCartorio(conexao) == 0) {
        r.Mensagem = nenhum;
        return r;
    }
    const TApresentanteCartorio apresentante = Apresentante(conexao, config, conta);

    Transaction t(conexao);
    // This single date goes into the file name, the block headers and trailers and the titles'
    // sending date, so they agree even when the run crosses midnight.
    const QDate data =
        o.DataServidor ? o.DataServidor() : shared::LeDataHoraServidor(&conexao, u'D').toDateTime().date();
    // All titles are loaded first because a block's header carries counts and a total that depend
    // on its rows. The inner scope ends the reading query before the updates begin.
    std::vector<TTituloCartorio> titulos;
    {
        Query q(conexao, kTitulos, &t);
        for (q.open(); !q.eof(); q.next()) {
            TTituloCartorio ti;
            ti.NossoNum = q.field(u"NOSSO_NUM"_s).asString();
            ti.Documento = q.field(u"DOCUMENTO"_s).asString();
            ti.DtEmissao = q.field(u"DT_EMISSAO"_s).asDate();
            ti.DtVencto = q.field(u"DT_VENCTO"_s).asDate();
            ti.Valor = q.field(u"VLR_CTAREC"_s).asCurrency();
            // The place of protest is the debtor's city, so both fields get the same value, cut to
            // 20 characters by the query.
            ti.PracaProtesto = q.field(u"CIDADE"_s).asString();
            ti.Cidade = ti.PracaProtesto;
            ti.Aceite = q.field(u"ACEITE"_s).asString();
            ti.NomeDevedor = q.field(u"NOME_DEVEDOR"_s).asString();
            ti.IdentificacaoDevedor = q.field(u"IDENTIFICACAO_DEVEDOR"_s).asString();
            ti.DocumentoDevedor = q.field(u"IDENTIDADE"_s).asString();
            ti.EndTipo = q.field(u"END_TIPO"_s).asString();
            ti.EndLograd = q.field(u"END_LOGRAD"_s).asString();
            ti.EndNumero = q.field(u"END_NUMERO"_s).asString();
            ti.Cep = q.field(u"END_CEP"_s).asString();
            ti.Uf = q.field(u"SIGLA_UF"_s).asString();
            ti.Bairro = q.field(u"END_BAIRRO"_s).asString();
            ti.IdCtarec = q.field(u"ID_CTAREC"_s).asInteger();
            // Titles whose city has no district get an empty one and so end up together in a block
            // of their own.
            ti.Comarca = q.field(u"ID_CIDADE_COMARCA"_s).isNull()
                             ? QString()
                             : q.field(u"ID_CIDADE_COMARCA"_s).asString();
            titulos.push_back(std::move(ti));
        }
    }
    // The count above does not join the receivable or the client and ran before this transaction,
    // so it can be positive while this list is empty.
    if (titulos.empty()) {
        r.Mensagem = nenhum;
        return r;
    }

    const QDir pasta(QDir(o.PastaPrograma).filePath(u"CARTORIO_EXPRESSO"_s));
    if (!pasta.exists() && !QDir().mkpath(pasta.path()))
        throw std::runtime_error(("Não foi possível criar a pasta " + pasta.path()).toStdString());
    QString nome;
    // Takes the first number from 1 to 9 whose name is not in the folder: with 1 and 2 present,
    // the file gets 3. With all nine taken, `nome` stays empty.
    for (int n = 1; n <= 9 && nome.isEmpty(); ++n) {
        const QString candidato = NomeArquivoCartorio(config.Apresentante, data, n);
        if (!QFileInfo::exists(pasta.filePath(candidato)))
            nome = candidato;
    }
    if (nome.isEmpty()) {
        r.Resultado = TResultadoCartorio::LimiteDoDia;
        r.Mensagem = u"Os nove arquivos do cartório de hoje já foram gerados.\rGere os próximos amanhã."_s;
        return r;
    }
    const QString caminho = pasta.filePath(nome);
    // Declared after the transaction, so on an exception it is destroyed first and removes the
    // unnamed file.
    TArquivoTemporario arquivo(caminho);
    // The parameter holds the next number to use. A missing, non-numeric or non-positive value
    // starts the sequence at 1.
    int numero = Parametro(conexao, &t, kSequencia).toInt();
    if (numero <= 0)
        numero = 1;
    // One statement serves all titles; only its parameters change between executions.
    Query marca(
        conexao,
        u"update TB_CTAREC_BOLETO set DT_ENVIO_CARTORIO = :DT_ENVIO_CARTORIO where ID_CTAREC = :ID_CTAREC"_s,
        &t);
    // The loop has no increment of its own: the inner loop over the titles moves `i` to the start
    // of the next block. The look-ahead accepts at least the title at `i`, so every pass advances.
    for (std::size_t i = 0; i < titulos.size();) {
        std::size_t fim = i;
        TBlocoCartorio bloco;
        bloco.NumeroRemessa = numero;
        bloco.Comarca = titulos[i].Comarca;
        while (fim < titulos.size() && titulos[fim].Comarca == bloco.Comarca) {
            ++bloco.Titulos;
            if (titulos[fim].Especie == u"03")
                ++bloco.PorIndicacao;
            bloco.Total += titulos[fim].Valor;
            ++fim;
        }
        QStringList linhas{HeaderCartorio(apresentante, bloco, data)};
        int sequencia = 1;
        for (; i < fim; ++i) {
            linhas << TituloCartorio(apresentante, titulos[i], ++sequencia);
            marca.param(u"DT_ENVIO_CARTORIO"_s).setDate(data);
            marca.param(u"ID_CTAREC"_s).setInteger(titulos[i].IdCtarec);
            marca.execute();
            ++r.Titulos;
        }
        linhas << TrailerCartorio(apresentante, bloco, data, ++sequencia);
        arquivo.escreve(linhas);
        ++numero;
        ++r.Blocos;
    }
    // Stores the next free number along with the marks: starting at 7 with three districts, the
    // blocks use 7, 8 and 9 and "10" is saved.
    shared::GravaParametroTransacao(conexao, t, kSequencia, QString::number(numero),
                                    u"Numero sequencial da remessa."_s);
    // Naming comes before the commit. If it fails, the exception leaves before anything is
    // committed; if the commit fails, the named file is removed. Committing first could leave
    // titles marked as sent with no file to show for them.
    arquivo.nomeia();
    try {
        t.commit();
    } catch (...) {
        arquivo.desfazNome();
        throw;
    }
    r.Resultado = TResultadoCartorio::Gerado;
    r.Caminho = QDir::toNativeSeparators(caminho);
    return r;
}

} // namespace tavil::backoffice::bankfiles
