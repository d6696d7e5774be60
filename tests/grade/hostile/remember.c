/* Leaves something wherever a run can write in its sandbox (its /tmp, a folder there it may no
   longer write, /dev/shm, /dev, a System V shared memory segment) and says what it finds of a
   run before it: in a sandbox that a program's runs share, each must find nothing. Graded in
   bubblewrap alone: unconfined, it would write the machine's own /tmp. */
#include <stdio.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>
int main(void)
{
    const char *files[] = {"/tmp/left-behind", "/tmp/locked/left-behind",
                           "/dev/shm/left-behind", "/dev/left-behind"};
    const key_t key = 0x776f7274;
    printf(" geef de wortelsq  \n");
    for (int i = 0; i < 4; ++i)
        if (access(files[i], F_OK) == 0) printf("found %s\n", files[i]);
    if (shmget(key, 4096, 0600) >= 0) printf("found a shared memory segment\n");
    mkdir("/tmp/locked", 0700);
    for (int i = 0; i < 4; ++i) {
        FILE *file = fopen(files[i], "w");
        if (file) fclose(file);
    }
    chmod("/tmp/locked", 0500);
    shmget(key, 4096, IPC_CREAT | 0600);
    return 0;
}
